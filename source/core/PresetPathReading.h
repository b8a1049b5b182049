#pragma once

#include <juce_core/juce_core.h>

// Preset paths as the bank stores them. They come from host projects, which may have been saved
// on another platform or written by hand, so a path is read by rules that say what each form
// names, and which forms name no file at all. Reading touches no disk.
namespace trakvel
{
/** How a platform reads a preset path. Both take '/' and '\' as separators between names (a
    project saved on Windows holds backslashes) and a run of separators as one. */
enum class PathRules
{
    posix,  ///< a full path starts with a separator
    windows ///< a full path starts with a drive ("C:\") or a server and its share ("\\server\share\")
};

/** The rules of the platform this build runs on: the one place where preset paths ask which
    platform that is. */
constexpr PathRules thisPlatformsPathRules() noexcept
{
#if JUCE_WINDOWS
    return PathRules::windows;
#else
    return PathRules::posix;
#endif
}

/** What a stored preset path names. */
struct PresetPathReading
{
    enum class Kind
    {
        root,      ///< the empty path: the preset root folder itself, no preset file
        belowRoot, ///< names only: that file below the preset root
        fullPath,  ///< a full path: that file, which is read; it is written only if it lies below the root
        refused    ///< names no file: nothing is read or written
    };

    Kind kind;

    /** belowRoot: the names joined with the rules' separator; fullPath: the whole path with the
        rules' separators; otherwise empty. */
    juce::String path;

    bool operator== (const PresetPathReading& other) const { return kind == other.kind && path == other.path; }
};

/** Reads a stored preset path by a platform's rules.

    Refused by both rules: "." or ".." among the names (a preset path never climbs out of the
    root), and a full path without a name after its start ("/", "C:\").

    Refused by the Windows rules as well: a drive without a separator ("C:x" is relative to a
    current folder the plug-in does not own), a separator without a drive ("\x", on the current
    drive), device paths ("\\?\", "\\.\", either separator), and any name Windows cannot store
    (PortableNames.h), so no path opens a device ("Sub\CON", "COM1.oqxp") or an alternate data
    stream ("Lead.oqxp:x").

    By the POSIX rules every other text is names or a full path: "C:\x" is a folder named "C:"
    with the file "x" below the root, "\\server\share\x" is the full path "/server/share/x". */
PresetPathReading readPresetPath (const juce::String& text, PathRules rules);
} // namespace trakvel
