#include "GlyphFallback.h"

#include "SystemFonts.h"

namespace trakvel
{
namespace
{
// Every font the framework can pick has the ASCII characters; they never need a search.
bool isAscii (juce::juce_wchar c) { return c < 0x80; }
} // namespace

GlyphFallback::GlyphFallback (CoverageCheck coverageCheck, FontSource fontSource)
    : covers (std::move (coverageCheck)), fontFor (std::move (fontSource))
{
}

GlyphFallback& GlyphFallback::system()
{
    static GlyphFallback instance (fontHasGlyph, systemTypefaceWithGlyph);
    return instance;
}

juce::String GlyphFallback::escapeFor (juce::juce_wchar character)
{
    const auto code = juce::String::toHexString ((int) character).toUpperCase();
    return character <= 0xffff ? "\\u" + code.paddedLeft ('0', 4) : "\\U" + code.paddedLeft ('0', 8);
}

bool GlyphFallback::isNeeded (const juce::String& text, const juce::Font& font)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); ! isAscii (c) && ! covers (font, c))
            return true;

    return false;
}

juce::Typeface::Ptr GlyphFallback::cachedFontFor (juce::juce_wchar character)
{
    if (const auto found = foundFonts.find (character); found != foundFonts.end())
        return found->second;

    // A font already found for one character of a script usually has the others too; asking the
    // system once per character would make the first showing of a long list slow.
    for (const auto& [other, typeface] : foundFonts)
        if (typeface != nullptr && covers (juce::Font (typeface), character))
            return foundFonts[character] = typeface;

    return foundFonts[character] = fontFor (character);
}

std::vector<GlyphFallback::Run> GlyphFallback::runsFor (const juce::String& text, const juce::Font& font)
{
    std::vector<Run> runs;

    const auto append = [&runs] (const juce::String& piece, const juce::Font& pieceFont)
    {
        if (! runs.empty() && runs.back().font == pieceFont)
            runs.back().text += piece;
        else
            runs.push_back ({ piece, pieceFont });
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isAscii (c) || covers (font, c))
            append (juce::String::charToString (c), font);
        else if (const auto typeface = cachedFontFor (c))
            append (juce::String::charToString (c), juce::Font (typeface).withHeight (font.getHeight()));
        else
            append (escapeFor (c), font);
    }

    return runs;
}

float GlyphFallback::widthOf (const juce::String& text, const juce::Font& font)
{
    float width = 0.0f;

    for (const auto& run : runsFor (text, font))
        width += run.font.getStringWidthFloat (run.text);

    return width;
}

void GlyphFallback::drawLine (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                              juce::Rectangle<float> area, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    float x = 0.0f;

    for (const auto& run : runsFor (text.trim(), font))
    {
        glyphs.addLineOfText (run.font, run.text, x, 0.0f);
        x += run.font.getStringWidthFloat (run.text);
    }

    if (glyphs.getNumGlyphs() == 0)
        return;

    if (x > area.getWidth() && x > 0.0f)
        glyphs.stretchRangeOfGlyphs (0, -1, area.getWidth() / x);

    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
    glyphs.draw (g);
}

juce::Font GlyphFallback::fontShowing (const juce::String& text, const juce::Font& font)
{
    if (! isNeeded (text, font))
        return font;

    const auto hasAll = [this, &text] (const juce::Font& candidate)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            if (! covers (candidate, p.getAndAdvance()))
                return false;

        return true;
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isAscii (c) || covers (font, c))
            continue;

        if (const auto typeface = cachedFontFor (c))
            if (const auto standIn = juce::Font (typeface).withHeight (font.getHeight()); hasAll (standIn))
                return standIn;
    }

    return font;
}

bool GlyphFallback::drawLabel (juce::Graphics& g, juce::Label& label)
{
    auto& look = label.getLookAndFeel();
    const auto font = look.getLabelFont (label);

    if (label.isBeingEdited() || ! isNeeded (label.getText(), font))
        return false;

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    drawLine (g, label.getText(), font, look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat(),
              label.getJustificationType());
    return true;
}
} // namespace trakvel
