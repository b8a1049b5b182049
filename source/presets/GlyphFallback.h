#pragma once

#include <functional>
#include <map>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

namespace trakvel
{
/** Draws names in scripts that the skin's font lacks (Chinese, Japanese, Korean, and on some
    systems Cyrillic or Greek). The framework draws a character its font has no glyph for as an
    empty box; here such characters are drawn with a system font that has them, and where no font
    on the machine has a character, its code is shown instead (\u4E2D), never a box.

    Text that the font covers is left to the framework's own drawing, so it looks exactly as it
    always has. Message thread only: the fonts found are kept for the life of the process. */
class GlyphFallback
{
public:
    /** Whether a font has a glyph for a character. */
    using CoverageCheck = std::function<bool (const juce::Font&, juce::juce_wchar)>;

    /** A typeface that has a glyph for the character, or null when the machine has none. */
    using FontSource = std::function<juce::Typeface::Ptr (juce::juce_wchar)>;

    GlyphFallback (CoverageCheck covers, FontSource fontFor);

    /** The machine's fonts (SystemFonts.h). */
    static GlyphFallback& system();

    /** A piece of text and the font it is drawn in. */
    struct Run
    {
        juce::String text;
        juce::Font font;
    };

    /** True when some character of the text is missing from the font. */
    bool isNeeded (const juce::String& text, const juce::Font& font);

    /** The text cut into runs of the font and of the fonts standing in for it; characters no
        font has are replaced by their escapes in the font. */
    std::vector<Run> runsFor (const juce::String& text, const juce::Font& font);

    /** The width of the text as `drawLine` draws it. */
    float widthOf (const juce::String& text, const juce::Font& font);

    /** Draws the text on one line in the area with the graphics' colour, squeezed horizontally
        when it is wider than the area. */
    void drawLine (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                   juce::Rectangle<float> area, juce::Justification justification);

    /** One font for a text that is drawn in a single font (a text box): the font itself when it
        has every character, otherwise the first stand-in font (at the same height) that has them
        all, otherwise the font. */
    juce::Font fontShowing (const juce::String& text, const juce::Font& font);

    /** Draws a label's text as the framework would (background, colour, font, justification)
        when the text needs the fallback, and answers true; otherwise draws nothing and answers
        false, leaving the label to the framework. */
    bool drawLabel (juce::Graphics& g, juce::Label& label);

    /** "\u4E2D" for U+4E2D; "\U0001F600" beyond the basic plane. */
    static juce::String escapeFor (juce::juce_wchar character);

private:
    juce::Typeface::Ptr cachedFontFor (juce::juce_wchar character);

    CoverageCheck covers;
    FontSource fontFor;
    std::map<juce::juce_wchar, juce::Typeface::Ptr> foundFonts;

    JUCE_DECLARE_NON_COPYABLE (GlyphFallback)
};
} // namespace trakvel
