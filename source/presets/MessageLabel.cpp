#include "MessageLabel.h"

#include "GlyphFallback.h"

namespace trakvel
{
namespace
{
bool isBreakAfter (juce::juce_wchar c) { return c == ' ' || c == '/' || c == '\\'; }

/** The paragraph cut after every space and path separator. */
juce::StringArray piecesOf (const juce::String& paragraph)
{
    juce::StringArray pieces;
    juce::String piece;

    for (auto p = paragraph.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        piece += juce::String::charToString (c);

        if (isBreakAfter (c))
        {
            pieces.add (piece);
            piece.clear();
        }
    }

    if (piece.isNotEmpty())
        pieces.add (piece);

    return pieces;
}
} // namespace

juce::StringArray wrapMessage (const juce::String& text, float width, const std::function<float (const juce::String&)>& widthOf)
{
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        juce::String line;

        for (const auto& piece : piecesOf (paragraph))
        {
            if (line.isNotEmpty() && widthOf ((line + piece).trimEnd()) > width)
            {
                lines.add (line.trimEnd());
                line.clear();
            }

            line += piece;
        }

        lines.add (line.trimEnd());
    }

    return lines;
}
} // namespace trakvel

void MessageLabel::paint (juce::Graphics& g)
{
    auto& look = getLookAndFeel();
    g.fillAll (findColour (backgroundColourId));

    const auto textFont = look.getLabelFont (*this);
    const auto area = look.getLabelBorderSize (*this).subtractedFrom (getLocalBounds()).toFloat();
    auto& fallback = trakvel::GlyphFallback::system();

    const auto lines = trakvel::wrapMessage (getText(), area.getWidth(),
                                             [&] (const juce::String& piece) { return fallback.widthOf (piece, textFont); });

    const auto lineHeight = textFont.getHeight();
    const auto placement = getJustificationType();
    auto top = area.getY();

    if (placement.testFlags (juce::Justification::verticallyCentred))
        top += (area.getHeight() - lineHeight * (float) lines.size()) / 2.0f;
    else if (placement.testFlags (juce::Justification::bottom))
        top += area.getHeight() - lineHeight * (float) lines.size();

    g.setColour (findColour (textColourId).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    const auto lineJustification = juce::Justification (placement.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);

    for (int i = 0; i < lines.size(); ++i)
    {
        const juce::Rectangle<float> lineArea (area.getX(), top + lineHeight * (float) i, area.getWidth(), lineHeight);

        if (fallback.isNeeded (lines[i], textFont))
        {
            fallback.drawLine (g, lines[i], textFont, lineArea, lineJustification);
        }
        else
        {
            g.setFont (textFont);
            g.drawFittedText (lines[i], lineArea.getSmallestIntegerContainer(), lineJustification, 1, 0.5f);
        }
    }
}
