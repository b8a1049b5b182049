#include <gtest/gtest.h>

#include "presets/MessageLabel.h"

using namespace trakvel;

namespace
{
/** Every character one unit wide: widths are character counts. */
float countCharacters (const juce::String& text) { return (float) text.length(); }
} // namespace

TEST (MessageWrapping, BreaksOnlyAtSpacesAndPathSeparators)
{
    struct Case
    {
        const char* name;
        const char* text;
        float width;
        juce::StringArray lines;
    };

    const Case cases[] {
        { "words", "one two three", 7, { "one two", "three" } },
        { "a path", "/home/user/downloads/file.oqxp", 12, { "/home/user/", "downloads/", "file.oqxp" } },
        { "a Windows path", "C:\\Users\\me\\Crunch.oqxp", 10, { "C:\\Users\\", "me\\", "Crunch.oqxp" } },
        { "a word wider than the line stays whole", "see downloads now", 5, { "see", "downloads", "now" } },
        { "the message's own line breaks", "Are you sure?\n\n\"Init.oqxp\"", 40, { "Are you sure?", "", "\"Init.oqxp\"" } },
        { "fits on one line", "Short", 40, { "Short" } },
        { "a web address", "at https://example.com/downloads/latest", 24, { "at https://example.com/", "downloads/latest" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto lines = wrapMessage (c.text, c.width, countCharacters);
        EXPECT_EQ (lines, c.lines);
    }
}

TEST (MessageWrapping, NoWordIsCutAtAnyWidth)
{
    const juce::String message ("The preset could not be saved as \"/home/guitarist/Documents/Orvika/Presets/TrakvelQX7215/Lead.oqxp\": "
                                 "file name too long.");
    juce::StringArray words;
    words.addTokens (message, " /", "");
    words.removeEmptyStrings();

    for (float width = 4; width <= 80; width += 3)
    {
        SCOPED_TRACE (width);
        const auto lines = wrapMessage (message, width, countCharacters);

        juce::StringArray wordsOfLines;
        for (const auto& line : lines)
            wordsOfLines.addTokens (line, " /", "");
        wordsOfLines.removeEmptyStrings();
        EXPECT_EQ (wordsOfLines, words);

        // Only a single unbreakable piece may be wider than the line.
        for (const auto& line : lines)
        {
            if (countCharacters (line) > width)
            {
                EXPECT_FALSE (line.dropLastCharacters (1).containsAnyOf (" /")) << line;
            }
        }
    }
}
