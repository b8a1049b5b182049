#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "core/PatchDocument.h"

class TrakvelQx7215AudioProcessor;

namespace trakvel
{
/** The text with both separators turned into the platform's one. */
juce::String withPlatformSeparators (const juce::String& path);

/** A full path below the folder `rootPath` as a path relative to it: every occurrence of the
    root's path removed, then the separator in front. */
juce::String pathBelowRoot (const juce::String& rootPath, const juce::String& fullPath);

/** The preset files of one processor below one root folder: resolves preset paths, reads a
    preset file into the processor, writes the processor's preset to a file and compares a file
    with the live values. The editor loads presets through it, the preset menu compares and saves
    through it (the save panels save through the menu); it shows nothing. Message thread only.

    A preset path names a file as `resolvePresetPath` reads it (PresetLocations.h): names below
    the root folder, a full path, or no file; either separator may be used. */
class PresetFiles
{
public:
    /** The processor must outlive the service. */
    PresetFiles (TrakvelQx7215AudioProcessor& processor, const juce::File& rootFolder);

    const juce::File& getRootFolder() const noexcept { return rootFolder; }

    /** The file a preset path names; no file (juce::File()) for a path that names none, and for
        names when there is no root folder. */
    juce::File fileFor (const juce::String& path) const;

    /** The path as the preset menu and the bank store it: relative to the root folder (a path
        that contains the root's full path loses it), with the platform separator. */
    juce::String presetPathOf (const juce::String& path) const;

    /** Reads the preset file and hands it to the processor; answers the processor's result, or
        `notAPreset` when nothing could be read (missing file, a folder, not a document). */
    patch::PresetLoadResult load (const juce::String& path);

    /** Writes the processor's preset document to the file, creating missing folders, through a
        temporary file renamed into place. A failed write leaves the file as it was (or absent) and
        answers a failure whose message is the sentence to show the user (`saveFailureMessage`). */
    juce::Result save (const juce::String& path);

    /** True when the preset file exists, reads as a document and some value differs from the
        live values; false for a missing or unreadable file. */
    bool differsFromLive (const juce::String& path) const;

    /** "The preset could not be saved as "<file name>": <reason>." (the reason lower-cased at its
        start, without a trailing full stop). */
    static juce::String saveFailureMessage (const juce::String& fileName, const juce::String& reason);

private:
    /** True when the path does not contain the root folder's full path, so it is stored as it is. */
    bool isRelative (const juce::String& path) const;

    /** The preset file's document; empty when the path names no readable document. */
    std::unique_ptr<juce::XmlElement> read (const juce::String& path) const;

    TrakvelQx7215AudioProcessor& processor;
    const juce::File rootFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFiles)
};
} // namespace trakvel
