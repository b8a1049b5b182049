#include <gtest/gtest.h>

#include "presets/GlyphFallback.h"
#include "presets/GlyphFallbackLookAndFeel.h"
#include "presets/OrvikaOptionMenuTree.h"
#include "presets/SystemFonts.h"

using namespace trakvel;

namespace
{
const juce::String chinese = juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"); // U+4E2D U+6587
const juce::String mixed = "Lead " + chinese;

bool coversAsciiOnly (const juce::Font&, juce::juce_wchar c) { return c < 0x80; }

/** Renders something drawn into a `width` x `height` transparent image. */
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    draw (g);
    return image;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (GlyphFallback, EscapesNameTheCodeOfTheCharacter)
{
    struct Case { juce::juce_wchar character; const char* escape; };
    const Case cases[] { { 0x4e2d, "\\u4E2D" }, { 0xe9, "\\u00E9" }, { 0x1f600, "\\U0001F600" } };

    for (const auto& c : cases)
        EXPECT_EQ (GlyphFallback::escapeFor (c.character), c.escape);
}

TEST (GlyphFallback, MissingCharactersComeFromAFontThatHasThemOrAsEscapes)
{
    const juce::Font base (15.0f);
    const auto standIn = juce::Font (juce::Font::getDefaultMonospacedFontName(), 10.0f, juce::Font::plain).getTypefacePtr();

    struct Case
    {
        const char* name;
        juce::Typeface::Ptr found;
        std::vector<juce::String> texts;
        bool usesStandIn;
    };

    const Case cases[] {
        { "a font has them", standIn, { "Lead ", chinese }, true },
        { "no font has them", nullptr, { "Lead \\u4E2D\\u6587" }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GlyphFallback fallback (coversAsciiOnly, [&c] (juce::juce_wchar) { return c.found; });
        EXPECT_TRUE (fallback.isNeeded (mixed, base));
        EXPECT_FALSE (fallback.isNeeded ("Lead 2", base));

        const auto runs = fallback.runsFor (mixed, base);
        ASSERT_EQ (runs.size(), c.texts.size());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ (runs[i].text, c.texts[i]);
        EXPECT_EQ (runs.front().font, base);
        if (c.usesStandIn)
        {
            EXPECT_EQ (runs.back().font.getTypefacePtr(), standIn);
            EXPECT_EQ (runs.back().font.getHeight(), base.getHeight());
        }
    }
}

// The machine's own fonts: with a CJK font installed (scripts/install-deps.sh adds one) the
// names are drawn with it; without one they show as escapes. Either way never as the boxes the
// framework draws for missing glyphs.
TEST (GlyphFallback, NamesInOtherScriptsAreNeverDrawnAsBoxes)
{
    const auto cjkFont = systemTypefaceWithGlyph (0x4e2d);
    const juce::Font labelFont (15.0f);
    const auto runs = GlyphFallback::system().runsFor (chinese, labelFont);
    ASSERT_EQ (runs.size(), 1u);

    if (cjkFont != nullptr)
    {
        EXPECT_EQ (runs[0].text, chinese);
        EXPECT_NE (runs[0].font.getTypefacePtr()->getName(), labelFont.getTypefacePtr()->getName());
    }
    else
    {
        EXPECT_EQ (runs[0].text, "\\u4E2D\\u6587");
    }

    juce::LookAndFeel_V3 plainLabelLook;
    juce::LookAndFeel_V4 plainMenu;
    GlyphFallbackMenuLookAndFeel menu;
    juce::LookAndFeel_V3 plainList;
    GlyphFallbackListLookAndFeel listWithFallback;
    juce::TimeSliceThread listThread ("list");
    juce::DirectoryContentsList contents (nullptr, listThread);
    juce::FileListComponent list (contents);

    struct Surface
    {
        const char* name;
        std::function<void (juce::Graphics&, bool fallback)> draw;
    };

    const Surface surfaces[] {
        { "name label",
          [&] (juce::Graphics& g, bool fallback)
          {
              juce::Label plainLabel;
              OrvikaOptionMenuTree nameLabel ("presetMenu_");
              juce::Label& label = fallback ? nameLabel : plainLabel;
              label.setLookAndFeel (&plainLabelLook);
              label.setBounds (0, 0, 192, 26);
              label.setText (chinese, juce::dontSendNotification);
              label.paintEntireComponent (g, false);
              label.setLookAndFeel (nullptr);
          } },
        { "menu entry",
          [&] (juce::Graphics& g, bool fallback)
          {
              auto& lf = fallback ? (juce::LookAndFeel_V4&) menu : plainMenu;
              lf.drawPopupMenuItem (g, { 0, 0, 192, 26 }, false, true, false, false, false, chinese, {}, nullptr, nullptr);
          } },
        { "browser folder box",
          [&] (juce::Graphics& g, bool fallback)
          {
              juce::Label label;
              label.setBounds (0, 0, 192, 26);
              label.setText (chinese, juce::dontSendNotification);
              auto& lf = fallback ? (juce::LookAndFeel_V3&) listWithFallback : plainList;
              lf.drawLabel (g, label);
          } },
        { "browser row",
          [&] (juce::Graphics& g, bool fallback)
          {
              auto& lf = fallback ? (juce::LookAndFeel_V3&) listWithFallback : plainList;
              lf.drawFileBrowserRow (g, 192, 26, {}, chinese, nullptr, {}, {}, false, false, 0, list);
          } },
    };

    for (const auto& s : surfaces)
    {
        SCOPED_TRACE (s.name);
        const auto drawn = render (192, 26, [&] (juce::Graphics& g) { s.draw (g, true); });
        const auto boxes = render (192, 26, [&] (juce::Graphics& g) { s.draw (g, false); });
        EXPECT_FALSE (sameImages (drawn, boxes)) << "drawn as the framework's boxes";
    }
}
