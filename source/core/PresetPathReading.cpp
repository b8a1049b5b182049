#include "PresetPathReading.h"

#include "PortableNames.h"

namespace trakvel
{
namespace
{
using Kind = PresetPathReading::Kind;

const PresetPathReading kRefused { Kind::refused, {} };

bool isSeparator (juce::juce_wchar c) { return c == '/' || c == '\\'; }

bool isAsciiLetter (juce::juce_wchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

juce::StringArray namesIn (const juce::String& text)
{
    juce::StringArray names;
    names.addTokens (text, "/\\", {});
    names.removeEmptyStrings (false);
    return names;
}

bool climbs (const juce::StringArray& names) { return names.contains (".") || names.contains (".."); }

PresetPathReading readPosix (const juce::String& text)
{
    const auto names = namesIn (text);

    if (climbs (names))
        return kRefused;

    if (! isSeparator (text[0]))
        return { Kind::belowRoot, names.joinIntoString ("/") };

    return names.isEmpty() ? kRefused : PresetPathReading { Kind::fullPath, "/" + names.joinIntoString ("/") };
}

// The forms are told apart as Windows itself tells them (RtlDetermineDosPathNameType_U), with
// either separator.
PresetPathReading readWindows (const juce::String& text)
{
    auto names = namesIn (text);
    juce::String start; // what the names follow in a full path: "C:\" or "\\server\share\"

    if (isSeparator (text[0]))
    {
        // "\x" lies on the current drive, "\\?\" and "\\.\" are device paths, a server needs a share.
        // (Each character is looked at only when the ones before it are there.)
        if (! isSeparator (text[1]) || ((text[2] == '.' || text[2] == '?') && (text[3] == 0 || isSeparator (text[3])))
            || names.size() < 2)
            return kRefused;

        start = "\\\\" + names[0] + "\\" + names[1] + "\\";
    }
    else if (text[1] == ':')
    {
        if (! isAsciiLetter (text[0]) || ! isSeparator (text[2]))
            return kRefused;

        start = text.substring (0, 2) + "\\";
        names = namesIn (text.substring (3));
    }

    for (const auto& name : names)
        if (! isStorableName (name))
            return kRefused;

    if (start.isEmpty())
        return { Kind::belowRoot, names.joinIntoString ("\\") };

    if (start.startsWith ("\\\\"))
        names.removeRange (0, 2); // the server and its share are part of the start

    return names.isEmpty() ? kRefused : PresetPathReading { Kind::fullPath, start + names.joinIntoString ("\\") };
}
} // namespace

PresetPathReading readPresetPath (const juce::String& text, PathRules rules)
{
    if (text.isEmpty())
        return { Kind::root, {} };

    return rules == PathRules::windows ? readWindows (text) : readPosix (text);
}
} // namespace trakvel
