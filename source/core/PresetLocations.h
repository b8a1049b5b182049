#pragma once

#include <juce_core/juce_core.h>

// Where presets and the user manual live: under the user's documents folder. On Windows that is
// the personal Documents folder (CSIDL_PERSONAL: usually C:\Users\<user>\Documents, or wherever
// the user or OneDrive moved it); on Linux the XDG documents folder, usually ~/Documents.
namespace trakvel
{
/** <documents>/Orvika/Presets/TrakvelQX7215 (Windows: <Documents>\Orvika\Presets\TrakvelQX7215);
    no file (juce::File()) when the system names no documents folder. */
juce::File getPresetRootFolder();

/** Creates the preset root folder and any missing parents when it is not a directory yet. */
void ensurePresetRootFolder();

/** <documents>/Orvika/User Manuals/TrakvelQX7215 Manual.pdf; no file when the system names no
    documents folder. */
juce::File getUserManualFile();

/** A stored preset path resolved against a root folder by this platform's rules
    (PresetPathReading.h): the empty path gives the root; names give that file below the root (no
    file without a root); a full path gives its file; a refused path gives no file
    (juce::File()). Touches no disk. */
juce::File resolvePresetPath (const juce::String& presetPath, const juce::File& root);

/** A stored preset path resolved against the preset root. */
juce::File resolvePresetPath (const juce::String& presetPath);

/** True when the preset path resolves to an existing file (not a folder). */
bool namesExistingPreset (const juce::String& presetPath);

/** The preset path stored for a file chosen below the preset root: its full path without the
    root's full path and the separator after it. A file outside the root keeps its full path. */
juce::String presetPathFor (const juce::File& chosenFile);

/** The name a preset path shows, whatever it names: its last name without the extension
    ("Heavy/Wall.oqxp" and "Heavy\Wall.oqxp" give "Wall"); for the empty path, the root's name. */
juce::String presetNameOf (const juce::String& presetPath, const juce::File& root);

/** The name hosts show for a program whose active slot holds this preset path ("Init.oqxp"
    gives "Init"). */
juce::String programNameForPresetPath (const juce::String& presetPath);
} // namespace trakvel
