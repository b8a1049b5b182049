#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "presets/GlyphSearch.h"

using namespace trakvel;

TEST (GlyphSearch, GlyphNumbersZeroAndFFFFMeanTheGlyphIsMissing)
{
    struct Case
    {
        std::vector<int> glyphs;
        bool shows;
    };

    const Case cases[] {
        { { 1234 }, true },      // a glyph
        { { 0x4e2d }, true },    // a character code, as the Linux typefaces give
        { { 0 }, false },        // DirectWrite: the missing-glyph box
        { { 0xffff }, false },   // GDI: marked missing
        { { 0xffff, 0xffff }, false }, // GDI: both halves of a character beyond the basic plane
        { { 17, 0 }, false },
        { {}, false },           // GDI could not look the character up
    };

    for (const auto& c : cases)
    {
        juce::Array<int> glyphs;
        for (const auto g : c.glyphs)
            glyphs.add (g);

        EXPECT_EQ (glyphsShowCharacter (glyphs), c.shows) << glyphs.size() << " glyphs, first " << glyphs[0];
    }
}

// Families and the characters each has, as a Windows machine (or Wine, with Linux fonts) might
// list them; the table says which family the search ends on and how many it had to ask.
TEST (GlyphSearch, WindowsFallbackFamiliesComeFirstThenEveryOtherInListingOrder)
{
    constexpr juce::juce_wchar han = 0x4e2d, hangul = 0xd55c, devanagari = 0x0915, arrow = 0x2192, unknown = 0x10fffd;

    const std::map<juce::String, std::set<juce::juce_wchar>> coverage {
        { "Arial", { arrow } },
        { "Malgun Gothic", { han, hangul } },
        { "Microsoft YaHei", { han } },
        { "Nirmala UI", { devanagari } },
        { "Segoe UI", {} },
        { "Segoe UI Symbol", { arrow } },
        { "DejaVu Sans", { arrow, devanagari } },
        { "WenQuanYi Zen Hei", { han, hangul } },
    };

    struct Case
    {
        const char* name;
        juce::StringArray installed;
        juce::juce_wchar character;
        juce::String found;
        int asked;
    };

    const juce::StringArray windows { "Arial", "Malgun Gothic", "Microsoft YaHei", "Nirmala UI", "Segoe UI", "Segoe UI Symbol" };
    const juce::StringArray wine { "DejaVu Sans", "Tahoma", "WenQuanYi Zen Hei" };

    const Case cases[] {
        { "Chinese on Windows: YaHei before Malgun Gothic, though listed later", windows, han, "Microsoft YaHei", 3 },
        { "Korean on Windows", windows, hangul, "Malgun Gothic", 4 },
        { "an arrow on Windows: Segoe UI Symbol before Arial", windows, arrow, "Segoe UI Symbol", 2 },
        { "Devanagari on Windows", windows, devanagari, "Nirmala UI", 5 },
        { "a character no font has", windows, unknown, "", 6 },
        { "Chinese under Wine: no Windows family has it, Tahoma is asked first", wine, han, "WenQuanYi Zen Hei", 3 },
        { "Devanagari under Wine", wine, devanagari, "DejaVu Sans", 2 },
        { "no fonts at all", {}, han, "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int asked = 0;
        const auto found = familyWithGlyph (c.character, c.installed,
                                            [&] (const juce::String& family, juce::juce_wchar character)
                                            {
                                                ++asked;
                                                EXPECT_TRUE (c.installed.contains (family)) << family;
                                                const auto known = coverage.find (family);
                                                return known != coverage.end() && known->second.count (character) > 0;
                                            });
        EXPECT_EQ (found, c.found);
        EXPECT_EQ (asked, c.asked);
    }
}
