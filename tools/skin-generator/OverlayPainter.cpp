/*
 * Paints the pictures that appear on top of the skin: the about panel, the value bubble and the
 * parts of the dialogs. Panels, title and icons are drawn on transparent canvases of full skin
 * height at their final place, so they line up when laid over one another from the same origin.
 * Buttons and the bubble get canvases of their own size instead. Cards, rules and discs come from
 * shared helpers, which keeps the dialogs alike. Positions are plain skin-pixel numbers that must
 * agree between pictures, because each is painted separately.
 */
#include "OverlayPainter.h"

#include "BackgroundPainter.h"
#include "Palette.h"
#include "Primitives.h"
#include "widgets/SkinLayout.h"

namespace skingen
{
namespace
{
using namespace trakvel::layout;

juce::Image transparentCanvas (int scale, int width = kWidth) { return makeCanvas (juce::Image::ARGB, width, kHeight, scale); }

// The order builds the depth: shadow, body, a faint white line half a pixel lower, then the black
// outline over it, so that only a thin light edge remains inside the border.
void drawCard (juce::Graphics& g, juce::Rectangle<float> card, float corner)
{
    juce::Path shape;
    shape.addRoundedRectangle (card, corner);
    juce::DropShadow (juce::Colours::black.withAlpha (0.85f), 10, { 0, 4 }).drawForPath (g, shape);
    g.setGradientFill (juce::ColourGradient (palette::dialogPanel.brighter (0.12f), 0.0f, card.getY(),
                                             palette::dialogPanel.darker (0.3f), 0.0f, card.getBottom(), false));
    g.fillPath (shape);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.strokePath (shape, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
    g.setColour (juce::Colours::black);
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

// A dark row with a lighter one directly below reads as a groove. The last two arguments are x
// positions, not a start and a width, and the rule occupies y and y + 1.
void drawRule (juce::Graphics& g, float y, float left, float right)
{
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (left, y, right - left, 1.0f);
    g.setColour (palette::dialogRule);
    g.fillRect (left, y + 1.0f, right - left, 1.0f);
}

juce::Image paintAlertPanel (int scale)
{
    auto image = transparentCanvas (scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    // Spans the full width with square corners, so the shadow shows only above and below the band,
    // which covers y 107 to 400.
    drawCard (g, { 0.0f, 107.0f, (float) kWidth, 293.0f }, 0.0f);
    return image;
}

juce::Image paintBrowserPanel (int scale)
{
    auto image = transparentCanvas (scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    drawCard (g, { 4.0f, 28.0f, (float) kWidth - 8.0f, 452.0f }, 8.0f);
    // Sets off a header of 42 pixels, from the card's top at 28 to 70. The separate title picture
    // has to fit in there.
    drawRule (g, 70.0f, 16.0f, (float) kWidth - 16.0f);
    return image;
}

juce::Image paintSaveAsTitle (const SkinFonts& fonts, int scale)
{
    auto image = transparentCanvas (scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    // The text box covers y 43 to 61, inside the browser card's header and clear of its rule at
    // 70.
    drawEngraved (g, "SAVE AS", fonts.bold (19.0f).withExtraKerningFactor (0.12f), palette::caption, { 0.0f, 43.0f, (float) kWidth, 18.0f });
    return image;
}

juce::Image paintWarningIcon (int scale)
{
    // This canvas is 326 wide where the other overlays have 325. The triangle is still centred on
    // 162.5, the middle of the skin.
    auto image = transparentCanvas (scale, kWidth + 1);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    juce::Path triangle;
    triangle.addTriangle (162.5f, 138.0f, 183.5f, 174.5f, 141.5f, 174.5f);
    triangle = triangle.createPathWithRoundedCorners (3.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 4, { 0, 2 }).drawForPath (g, triangle);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd84a), 0.0f, 138.0f, juce::Colour (0xffe8a514), 0.0f, 175.0f, false));
    g.fillPath (triangle);
    g.setColour (juce::Colour (0xff1b1b1d));
    // The bar and the dot of the exclamation mark share the centre x = 162.6: 161 plus half of
    // 3.2, and 160.8 plus half of 3.6.
    g.fillRoundedRectangle (161.0f, 150.0f, 3.2f, 13.0f, 1.5f);
    g.fillEllipse (160.8f, 165.5f, 3.6f, 3.6f);
    return image;
}

// Error and success differ only in colour and mark, so both discs fall on the same spot, starting
// at y 138 like the warning triangle.
juce::Image paintDiscIcon (int scale, juce::Colour disc, bool tick)
{
    auto image = transparentCanvas (scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    const juce::Rectangle<float> area (142.0f, 138.0f, 40.0f, 40.0f);
    juce::Path circle;
    circle.addEllipse (area);
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 4, { 0, 2 }).drawForPath (g, circle);
    g.setGradientFill (juce::ColourGradient (disc.brighter (0.35f), 0.0f, area.getY(), disc.darker (0.25f), 0.0f, area.getBottom(), false));
    g.fillPath (circle);
    g.setColour (juce::Colours::white);
    const auto c = area.getCentre();

    if (tick)
    {
        juce::Path mark;
        // The strokes are placed relative to the disc's centre at (162, 158): the tick goes from
        // (152, 159) down to (159, 166) and up to (172, 151).
        mark.startNewSubPath (c.x - 10.0f, c.y + 1.0f);
        mark.lineTo (c.x - 3.0f, c.y + 8.0f);
        mark.lineTo (c.x + 10.0f, c.y - 7.0f);
        g.strokePath (mark, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        g.drawLine (c.x - 8.0f, c.y - 8.0f, c.x + 8.0f, c.y + 8.0f, 4.0f);
        g.drawLine (c.x + 8.0f, c.y - 8.0f, c.x - 8.0f, c.y + 8.0f, 4.0f);
    }

    return image;
}

// Both states go into one picture, stacked vertically: the resting frame at y 0 and the pressed
// one at y 51, on a canvas 102 high.
juce::Image paintDialogButton (const SkinFonts& fonts, int scale, const juce::String& caption)
{
    constexpr int kButtonWidth = 132;
    constexpr int kButtonHeight = 51;
    auto image = makeCanvas (juce::Image::ARGB, kButtonWidth, kButtonHeight * 2, scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);

    for (int frame = 0; frame < 2; ++frame)
    {
        const auto pressed = frame == 1;
        // The 8-pixel margin leaves a button of 116 by 35 and holds the shadow. At rest that
        // shadow reaches about 5 + 2 pixels down, so it does not spill into the pressed frame
        // below.
        const auto area = juce::Rectangle<float> (0.0f, (float) (frame * kButtonHeight), (float) kButtonWidth, (float) kButtonHeight).reduced (8.0f, 8.0f);
        juce::Path shape;
        shape.addRoundedRectangle (area, 6.0f);
        // A smaller, fainter shadow, together with the darker fill and the caption one pixel
        // lower, makes the button look pushed in.
        juce::DropShadow (juce::Colours::black.withAlpha (pressed ? 0.4f : 0.7f), pressed ? 2 : 5, { 0, pressed ? 1 : 2 }).drawForPath (g, shape);
        const auto top = pressed ? juce::Colour (0xff2b2d31) : juce::Colour (0xff5a5d64);
        const auto bottom = pressed ? juce::Colour (0xff1c1d20) : juce::Colour (0xff2e3034);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
        g.fillPath (shape);
        g.setColour (juce::Colours::black);
        g.strokePath (shape, juce::PathStrokeType (1.0f));
        g.setColour (juce::Colours::white.withAlpha (pressed ? 0.04f : 0.25f));
        // The highlight stops 5 pixels short of each side to stay clear of the rounded corners.
        g.drawHorizontalLine ((int) area.getY() + 1, area.getX() + 5.0f, area.getRight() - 5.0f);
        drawEngraved (g, caption, fonts.bold (13.0f).withExtraKerningFactor (0.06f), pressed ? palette::captionDim.darker (0.3f) : palette::caption,
                      area.translated (0.0f, pressed ? 1.0f : 0.0f));
    }

    return image;
}
} // namespace

juce::Image paintAboutPanel (const SkinFonts& fonts, int scale)
{
    auto image = transparentCanvas (scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    const juce::Rectangle<float> card (4.0f, 71.0f, 317.0f, 366.0f);
    drawCard (g, card, 12.0f);

    drawWordMark (g, fonts, { card.getX() + 20.0f, 84.0f, card.getWidth() - 40.0f, 30.0f }, palette::caption);
    drawEngraved (g, "DISTORTION  BY  ORVIKA", fonts.bold (9.5f).withExtraKerningFactor (0.12f), palette::typeYellow, { card.getX(), 116.0f, card.getWidth(), 11.0f });

    // Right-aligned to end at x = 147, leaving the rest of the row empty for the version itself.
    drawEngraved (g, "Version:", fonts.regular (12.0f), palette::captionDim, { 60.0f, 135.0f, 87.0f, 14.0f }, juce::Justification::bottomRight);
    drawRule (g, 160.0f, 24.0f, 301.0f);

    struct Line { const char* text; bool heading; };
    const Line credits[] = {
        { "DESIGN AND SOUND", true }, { "Orvika Audio Engineering", false },
        { "CIRCUIT MODELLING", true }, { "Five analog distortion circuits, diode", false },
        { "clipping by table lookup, up to 8x oversampling", false },
        { "ARTWORK", true }, { "Orvika Design Studio", false },
    };
    // Headings advance by 14 and text lines by 16. Three headings and four lines bring y from 170
    // to 276, so one more line fits above the rule at 302, but not two.
    float y = 170.0f;

    for (const auto& line : credits)
    {
        const auto font = line.heading ? fonts.condensedBold (10.0f).withExtraKerningFactor (0.1f) : fonts.regular (11.0f);
        drawEngraved (g, line.text, font, line.heading ? palette::typeYellow : palette::caption, { card.getX(), y, card.getWidth(), 13.0f });
        y += line.heading ? 14.0f : 16.0f;
    }

    drawRule (g, 302.0f, 24.0f, 301.0f);
    const char* legal[] = {
        "Copyright (c) 2026 Orvika. All rights reserved.",
        "VST is a trademark of Steinberg Media Technologies GmbH.",
        "AAX is a trademark of Avid Technology, Inc.",
        "Built with the JUCE framework.",
    };
    // Four lines at a step of 14 start at 312, and the last ends at 366, just above the rule at
    // 372. A fifth would run across it.
    y = 312.0f;

    for (const auto* line : legal)
    {
        drawEngraved (g, line, fonts.regular (9.5f), palette::captionDim, { card.getX(), y, card.getWidth(), 12.0f });
        y += 14.0f;
    }

    drawRule (g, 372.0f, 24.0f, 301.0f);
    drawEngraved (g, "www.orvika.example.com", fonts.bold (11.0f), palette::caption, { card.getX(), 384.0f, card.getWidth(), 13.0f });
    drawEngraved (g, "Click anywhere to close", fonts.regular (9.5f), palette::captionDim, { card.getX(), 410.0f, card.getWidth(), 12.0f });
    return image;
}

juce::Image paintValueBubble (int scale)
{
    // The canvas takes only the size of the layout rectangle, while the body below also keeps its
    // position, so that rectangle has to start at the origin.
    auto image = makeCanvas (juce::Image::ARGB, valueBubble.getWidth(), valueBubble.getHeight(), scale);
    juce::Graphics g (image);
    drawInSkinPixels (g, scale);
    // The extra pixel trimmed from the bottom makes room for the shadow, which is the same shape
    // moved down by 1.5.
    const auto body = valueBubble.toFloat().reduced (1.5f).withTrimmedBottom (1.0f);
    juce::Path shape;
    shape.addRoundedRectangle (body, 5.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (body.translated (0.0f, 1.5f), 5.0f);
    g.setGradientFill (juce::ColourGradient (palette::dialogPanel.brighter (0.2f), 0.0f, body.getY(),
                                             palette::dialogPanel.darker (0.3f), 0.0f, body.getBottom(), false));
    g.fillPath (shape);
    g.setColour (palette::typeYellow.withAlpha (0.6f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
    return image;
}

std::vector<SkinPicture> paintDialogPictures (const SkinFonts& fonts, int scale)
{
    // Pairs each picture with its name. A new dialog button needs only another entry with its
    // caption, as the size and the two frames are common to all of them.
    return {
        { "alertPanelImage", paintAlertPanel (scale) },
        { "browserPanelImage", paintBrowserPanel (scale) },
        { "saveAsTitleImage", paintSaveAsTitle (fonts, scale) },
        { "warningIconImage", paintWarningIcon (scale) },
        { "errorIconImage", paintDiscIcon (scale, juce::Colour (0xffd62a24), false) },
        { "successIconImage", paintDiscIcon (scale, juce::Colour (0xff2fa84f), true) },
        { "okButtonImage", paintDialogButton (fonts, scale, "OK") },
        { "cancelButtonImage", paintDialogButton (fonts, scale, "CANCEL") },
        { "saveButtonImage", paintDialogButton (fonts, scale, "SAVE") },
        { "newFolderButtonImage", paintDialogButton (fonts, scale, "NEW FOLDER") },
        { "overwriteButtonImage", paintDialogButton (fonts, scale, "OVERWRITE") },
    };
}
} // namespace skingen
