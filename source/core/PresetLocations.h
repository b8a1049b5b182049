#pragma once

#include <juce_core/juce_core.h>

// Where presets and the user manual live: under the user's documents folder (on Linux the XDG
// documents folder, usually ~/Documents).
namespace trakvel
{
/** <documents>/Orvika/Presets/TrakvelQX7215 */
juce::File getPresetRootFolder();

/** Creates the preset root folder and any missing parents when it is not a directory yet. */
void ensurePresetRootFolder();

/** <documents>/Orvika/User Manuals/TrakvelQX7215 Manual.pdf */
juce::File getUserManualFile();

/** A preset path of the bank resolved against the preset root: empty gives the root, an absolute
    path names its file directly, anything else is relative to the root. */
juce::File resolvePresetPath (const juce::String& presetPath);

/** True when the preset path resolves to an existing file (not a folder). */
bool namesExistingPreset (const juce::String& presetPath);

/** The preset path stored for a file chosen below the preset root: its full path without the
    root's full path and the separator after it. A file outside the root keeps its full path. */
juce::String presetPathFor (const juce::File& chosenFile);

/** The name hosts show for a program whose active slot holds this preset path: the file name
    without its extension ("Init.oqxp" gives "Init"). */
juce::String programNameForPresetPath (const juce::String& presetPath);
} // namespace trakvel
