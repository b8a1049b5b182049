/*
 * Paints the fixed scenery of the skin: bar, strip and pedal with their scales and lettering. One
 * function makes the canvas and runs the painters in an order that matters, since later fills
 * cover earlier ones and grain alters pixels that are already there. Coordinates are skin pixels;
 * the graphics context is set up once for the device scale, while the grain takes the image and
 * the scale itself. Rectangles of the controls come from the shared layout, whereas decoration
 * carries its own numbers. The word mark is also used by the about panel.
 */
#include "BackgroundPainter.h"

#include "Palette.h"
#include "Primitives.h"
#include "widgets/SkinLayout.h"

namespace skingen
{
namespace
{
using namespace trakvel::layout;

// The black line lies in the row just below the bar, at y = kTopBarHeight, which is why the
// control strip starts one pixel further down.
void paintTopBar (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (palette::topBarTop, 0.0f, 0.0f, palette::topBarBottom, 0.0f, (float) kTopBarHeight, false));
    g.fillRect (0, 0, kWidth, kTopBarHeight);
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (kTopBarHeight, 0.0f, (float) kWidth);

    // The pale yellow name display, set into the bar like a backlit window.
    const auto window = presetDisplay.toFloat();
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (window, 3.0f);
    // Shrinking by 1.5 leaves the black shape visible as a frame around the glass.
    const auto glass = window.reduced (1.5f);
    g.setGradientFill (juce::ColourGradient (palette::displayYellow, 0.0f, glass.getY(), palette::displayYellowShade, 0.0f, glass.getBottom(), false));
    g.fillRoundedRectangle (glass, 2.0f);
    // A shadow that fades out within the top 4 pixels makes the glass look sunk into the bar.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), 0.0f, glass.getY(),
                                             juce::Colours::transparentBlack, 0.0f, glass.getY() + 4.0f, false));
    g.fillRoundedRectangle (glass, 2.0f);
}

void paintControlStrip (juce::Graphics& g, const SkinFonts& fonts)
{
    // The height subtracts the bar and its black line, so the strip ends exactly at kPedalTop.
    const juce::Rectangle<float> strip (0.0f, (float) kTopBarHeight + 1.0f, (float) kWidth, (float) (kPedalTop - kTopBarHeight - 1));
    g.setGradientFill (juce::ColourGradient (palette::panelTop, 0.0f, strip.getY(), palette::panelBottom, 0.0f, strip.getBottom(), false));
    g.fillRect (strip);

    // Meter housing with its unlit segments.
    drawRecess (g, inputMeter.getUnion (inputPeak).toFloat().expanded (2.0f, 2.0f), 2.0f, juce::Colour (0xff070708));
    drawEngraved (g, "INPUT LEVEL", fonts.condensedBold (9.0f), palette::captionDim,
                  juce::Rectangle<float> (5.0f, 54.0f, 77.0f, 9.0f));


    // Decorative vent grille.
    const auto vent = grille.toFloat();
    drawRecess (g, vent, 3.0f, juce::Colour (0xff101113));
    g.setColour (juce::Colour (0xff2d2f33));

    // Slats are 2 wide at a pitch of 5. The limit of right edge minus 3 keeps the last one at
    // least a pixel inside the recess.
    for (float x = vent.getX() + 5.0f; x < vent.getRight() - 3.0f; x += 5.0f)
        g.fillRoundedRectangle (x, vent.getY() + 4.0f, 2.0f, vent.getHeight() - 8.0f, 1.0f);

    // Small knob scales and captions.
    for (auto [knob, text] : { std::pair { inputVolKnob, "INPUT" }, std::pair { dryWetKnob, "DRY WET" } })
    {
        const auto centre = knob.toFloat().getCentre();

        for (int i = 0; i <= 10; ++i)
        {
            // Eleven dots spread over 270 degrees: i = 0 gives -135, i = 5 gives 0 and i = 10
            // gives 135. The two end dots are drawn brighter.
            const auto dot = polar (centre, 18.5f, -135.0f + 27.0f * (float) i);
            g.setColour (palette::caption.withAlpha (i == 0 || i == 10 ? 0.95f : 0.6f));
            g.fillEllipse (juce::Rectangle<float> (1.6f, 1.6f).withCentre (dot));
        }

        // The caption follows its knob sideways, but its height is fixed at 107, so moving a knob
        // vertically in the layout needs a change here too.
        drawEngraved (g, text, fonts.condensedBold (10.0f), palette::caption,
                      juce::Rectangle<float> (centre.x - 30.0f, 107.0f, 60.0f, 11.0f));
    }

    drawWordMark (g, fonts, juce::Rectangle<float> (80.0f, 65.0f, 166.0f, 25.0f), palette::caption);

    drawEngraved (g, "OVERSAMPLING", fonts.condensedBold (9.5f), palette::captionDim, juce::Rectangle<float> (100.0f, 95.0f, 126.0f, 10.0f));
    const char* factors[] = { "1x", "2x", "4x", "8x" };

    // The captions are picked by LED index, so the layout must not hold more than the four LEDs
    // named above, and they must run from 1x to 8x.
    for (size_t i = 0; i < oversamplingLeds.size(); ++i)
    {
        const auto led = oversamplingLeds[i].toFloat();
        drawEngraved (g, factors[i], fonts.condensedBold (9.0f), palette::caption,
                      juce::Rectangle<float> (led.getX() - 4.0f, led.getBottom() + 1.0f, led.getWidth() + 8.0f, 9.0f));
    }
}

// Takes the image as well as the graphics context because the grain is applied to the image
// between two drawing steps.
void paintPedalBody (juce::Graphics& g, juce::Image& image, int scale, const SkinFonts& fonts)
{
    g.setColour (palette::backdrop);
    // The backdrop fills the whole area first, as the rounded body leaves its corners and a narrow
    // margin uncovered.
    g.fillRect (0, kPedalTop, kWidth, kHeight - kPedalTop);

    // The body keeps 3 pixels free at the left, right and bottom and 2 at the top: it starts at
    // kPedalTop + 2 and ends at kHeight - 3.
    const juce::Rectangle<float> body (3.0f, (float) kPedalTop + 2.0f, (float) kWidth - 6.0f, (float) (kHeight - kPedalTop) - 5.0f);
    juce::ColourGradient red (palette::pedalRedLight, 0.0f, body.getY(), palette::pedalRedDark, 0.0f, body.getBottom(), false);
    red.addColour (0.25, palette::pedalRed);
    g.setGradientFill (red);
    g.fillRoundedRectangle (body, 14.0f);
    // The grain has to come after the red fill, which would hide it, and before the bevel, screws
    // and lettering, which would otherwise be speckled as well.
    addGrain (image, scale, body.toNearestInt().reduced (2), 0.09f, 7215);

    // Bevel: a bright rim on top, a dark one below.
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // The bright rim is lifted 2 pixels at the bottom, so the lower edge is left to the dark rim
    // drawn after it.
    g.drawRoundedRectangle (body.reduced (1.0f).withTrimmedBottom (2.0f), 13.0f, 1.2f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (body.reduced (0.5f), 14.0f, 1.0f);

    // Sheen across the upper body.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), 0.0f, body.getY(),
                                             juce::Colours::transparentWhite, 0.0f, body.getY() + 40.0f, false));
    // The filled height matches the 40 pixels of the gradient, so the sheen reaches full
    // transparency where the shape ends and shows no edge.
    g.fillRoundedRectangle (body.withHeight (40.0f), 14.0f);

    for (auto p : { juce::Point<float> { 14.0f, 147.0f }, juce::Point<float> { 311.0f, 147.0f },
                    juce::Point<float> { 14.0f, 486.0f }, juce::Point<float> { 314.0f, 489.0f } })
        drawScrew (g, p, 4.0f);

    // The dark window holding the three big knobs, with their scales.
    drawRecess (g, knobWindow.toFloat(), 8.0f, palette::knobWindow);

    for (const auto& knob : bigKnobs)
    {
        // The scale is centred 48 across and 39 down from the knob rectangle's corner, not on the
        // rectangle's own centre. Ticks and numerals share this point, so a change to the knob
        // picture must be matched here.
        const juce::Point<float> centre ((float) knob.getX() + 48.0f, (float) knob.getY() + 39.0f);

        for (int i = 0; i <= 10; ++i)
        {
            const auto angle = -135.0f + 27.0f * (float) i;
            // Marks 0, 5 and 10 are major, at -135, 0 and 135 degrees. They reach radius 38
            // instead of 36 and are thicker and brighter.
            const auto major = i % 5 == 0;
            g.setColour (palette::caption.withAlpha (major ? 0.95f : 0.55f));
            g.drawLine ({ polar (centre, 32.5f, angle), polar (centre, major ? 38.0f : 36.0f, angle) }, major ? 1.6f : 1.1f);
        }

        // The numerals start from the ends of the major ticks and are pushed outwards and down, so
        // that they do not sit on the ticks.
        drawEngraved (g, "0", fonts.condensedBold (8.0f), palette::captionDim,
                      juce::Rectangle<float> (8.0f, 8.0f).withCentre (polar (centre, 38.0f, -135.0f).translated (-4.0f, 6.0f)));
        drawEngraved (g, "10", fonts.condensedBold (8.0f), palette::captionDim,
                      juce::Rectangle<float> (12.0f, 8.0f).withCentre (polar (centre, 38.0f, 135.0f).translated (5.0f, 6.0f)));
    }

    // Type captions joined to the selector by leader lines.
    const auto selectorCentreOnSkin = typeSelector.getPosition().toFloat() + selectorCentre;

    for (size_t i = 0; i < typeLabels.size(); ++i)
    {
        const auto label = typeLabels[i].toFloat();
        // Label i belongs to selector angle i, so both lists must keep the same order. The line
        // runs from the selector's scale radius to 3 pixels left of the label.
        const auto start = polar (selectorCentreOnSkin, selectorScaleRadius, selectorAnglesDegrees[i]);
        const juce::Point<float> end (label.getX() - 3.0f, label.getCentreY());
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // A dark copy one pixel lower is drawn first and acts as the line's shadow.
        g.drawLine ({ start.translated (0.0f, 1.0f), end.translated (0.0f, 1.0f) }, 1.2f);
        g.setColour (palette::typeYellow);
        g.drawLine ({ start, end }, 1.2f);
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (start));
    }

    // These names follow the order of typeLabels and must cover its length, since the loop below
    // indexes them with the same counter.
    const char* types[] = { "CLASSIC", "HEAVY", "LEAD", "METAL", "PRO" };

    // The text gets a width of 60 whatever the label rectangle's width, which gives the names
    // equal room from a common left alignment.
    for (size_t i = 0; i < typeLabels.size(); ++i)
        drawEngraved (g, types[i], fonts.condensedBold (12.5f), palette::typeYellow,
                      typeLabels[i].toFloat().withWidth (60.0f).translated (0.0f, 0.5f), juce::Justification::centredLeft);

    // Product name on the right of the pedal face.
    const juce::Rectangle<float> nameplate (196.0f, 292.0f, 118.0f, 84.0f);
    drawEngraved (g, "TRAKVEL", fonts.condensedBold (27.0f), palette::caption,
                  nameplate.withHeight (34.0f));
    g.setColour (palette::caption.withAlpha (0.8f));
    g.fillRect (nameplate.getX() + 8.0f, nameplate.getY() + 37.0f, nameplate.getWidth() - 16.0f, 1.5f);
    drawEngraved (g, "DISTORTION", fonts.bold (12.0f).withExtraKerningFactor (0.18f), palette::caption,
                  juce::Rectangle<float> (nameplate.getX(), nameplate.getY() + 41.0f, nameplate.getWidth(), 14.0f));
    drawEngraved (g, "QX7215", fonts.condensedBold (12.0f).withExtraKerningFactor (0.25f), palette::typeYellow,
                  juce::Rectangle<float> (nameplate.getX(), nameplate.getY() + 58.0f, nameplate.getWidth(), 14.0f));

    drawMakerBadge (g, fonts, aboutBadge.toFloat());
}
} // namespace

// Font, badge and gap are all derived from the area's height; the width only serves to find the
// centre. For a height of 25 the font is 23.75, the gap 6.25 and the badge 50 by 15.
void drawWordMark (juce::Graphics& g, const SkinFonts& fonts, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto nameFont = fonts.condensedBold (area.getHeight() * 0.95f).withExtraKerningFactor (0.06f);
    const auto nameWidth = nameFont.getStringWidthFloat ("TRAKVEL");
    const auto badgeWidth = area.getHeight() * 2.0f;
    const auto gap = area.getHeight() * 0.25f;
    // Name, gap and badge are centred as one group, so the name alone sits left of the middle.
    const auto left = area.getCentreX() - (nameWidth + gap + badgeWidth) * 0.5f;

    // Two extra pixels of width give the measured text some slack.
    drawEngraved (g, "TRAKVEL", nameFont, colour, { left, area.getY(), nameWidth + 2.0f, area.getHeight() }, juce::Justification::centredLeft);

    // The badge takes 60 percent of the height and starts 20 percent down, which centres it
    // vertically beside the name.
    const juce::Rectangle<float> badge (left + nameWidth + gap, area.getY() + area.getHeight() * 0.2f, badgeWidth, area.getHeight() * 0.6f);
    g.setColour (palette::pedalRed);
    g.fillRoundedRectangle (badge, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.drawRoundedRectangle (badge.reduced (0.5f), 3.0f, 1.0f);
    drawEngraved (g, "QX7215", fonts.condensedBold (badge.getHeight() * 0.82f), juce::Colours::white, badge);
}

void drawMakerBadge (juce::Graphics& g, const SkinFonts& fonts, juce::Rectangle<float> area)
{
    // The plate is smaller than the area, which leaves room for its shadow inside the badge's
    // rectangle.
    const auto plate = area.reduced (2.0f, 6.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 4, { 0, 2 }).drawForRectangle (g, plate.toNearestInt());
    juce::ColourGradient metal (juce::Colour (0xffe9e9ea), plate.getX(), plate.getY(), juce::Colour (0xff8b8d92), plate.getX(), plate.getBottom(), false);
    metal.addColour (0.5, juce::Colour (0xffbfc1c5));
    g.setGradientFill (metal);
    g.fillRoundedRectangle (plate, 5.0f);
    g.setColour (juce::Colour (0xff2a2b2e));
    g.drawRoundedRectangle (plate.reduced (0.5f), 5.0f, 1.0f);
    g.drawRoundedRectangle (plate.reduced (3.0f), 3.0f, 0.8f);

    g.setColour (palette::pedalRedDark);
    g.setFont (fonts.bold (17.0f).withExtraKerningFactor (0.12f));
    // The name uses the upper 58 percent of the plate and the line below it the lower 45 percent.
    // The boxes overlap slightly, and the small shifts bring the two lines closer together.
    g.drawText ("ORVIKA", plate.withTrimmedBottom (plate.getHeight() * 0.42f).translated (0.0f, 2.0f), juce::Justification::centred, false);
    g.setColour (juce::Colour (0xff2a2b2e));
    g.setFont (fonts.condensedBold (9.0f).withExtraKerningFactor (0.1f));
    g.drawText ("TRAKVEL QX7215", plate.withTrimmedTop (plate.getHeight() * 0.55f).translated (0.0f, -3.0f), juce::Justification::centred, false);
}

juce::Image paintBareBackground (const SkinFonts& fonts, int scale)
{
    auto image = makeCanvas (juce::Image::ARGB, kWidth, kHeight, scale);
    juce::Graphics g (image);
    // Has to precede the painters, which all give their coordinates in skin pixels.
    drawInSkinPixels (g, scale);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    paintControlStrip (g, fonts);
    // Applied once the strip is complete, so its captions and scales take the grain too. The bar
    // follows afterwards, and the area starts below its black line, so the bar stays smooth.
    addGrain (image, scale, { 0, kTopBarHeight + 1, kWidth, kPedalTop - kTopBarHeight - 1 }, 0.05f, 1977);
    paintTopBar (g);
    paintPedalBody (g, image, scale, fonts);
    return image;
}
} // namespace skingen
