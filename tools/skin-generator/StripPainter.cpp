/*
 * Turns the bare background into the moving parts of the skin: a vertical filmstrip per control,
 * and a finished background showing the controls at rest. Each control has a painter that draws
 * one numbered frame into a rectangle. makeStrip stacks those frames over copies of the background
 * piece under the control, paintControlStrips does so for the whole editor, and paintBackground
 * cuts single frames out of the results. Strips and background must therefore share one scale, and
 * the identifiers and frame numbers in the two functions must agree.
 */
#include "StripPainter.h"

#include "Palette.h"
#include "Primitives.h"
#include "widgets/SkinLayout.h"

namespace skingen
{
namespace
{
using namespace trakvel::layout;

// Dividing by knobFrames - 1 puts the last frame exactly at the end of the sweep, and needs at
// least two frames. Frame 0 lies half a sweep to the left; with 101 frames, frame 50 points
// straight up.
float knobDegrees (int frame) { return -knobSweepDegrees * 0.5f + knobSweepDegrees * (float) frame / (float) (knobFrames - 1); }

// The painter keeps a reference to the fonts but its own copy of the caption, so the fonts must
// outlive the painter. The same holds for the other painters here that set text.
FramePainter pushButton (const SkinFonts& fonts, juce::String caption)
{
    return [&fonts, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> area)
    {
        const auto pressed = frame == 1;
        drawButtonFace (g, area, 4.0f, pressed);
        drawEngraved (g, caption, fonts.bold (13.0f), pressed ? palette::captionDim : palette::caption,
                      area.translated (0.0f, pressed ? 1.0f : 0.0f));
    };
}

FramePainter arrowButton (int direction)
{
    return [direction] (juce::Graphics& g, int frame, juce::Rectangle<float> area)
    {
        const auto pressed = frame == 1;
        drawButtonFace (g, area, 4.0f, pressed);
        drawArrow (g, area.withSizeKeepingCentre (8.0f, 10.0f).translated (0.0f, pressed ? 1.0f : 0.0f), direction,
                   pressed ? palette::captionDim : palette::caption);
    };
}

FramePainter copyButton (const SkinFonts& fonts, juce::String from, juce::String to)
{
    return [&fonts, from, to] (juce::Graphics& g, int frame, juce::Rectangle<float> area)
    {
        const auto pressed = frame == 1;
        const auto face = area.reduced (2.0f, 3.0f);
        drawButtonFace (g, face, 4.0f, pressed);
        const auto colour = pressed ? palette::captionDim : palette::caption;
        const auto text = face.translated (0.0f, pressed ? 1.0f : 0.0f);
        // The captions take the outer 36 percent on each side and lean towards the middle, leaving
        // 28 percent for the arrow: a face 50 wide splits into 18, 14 and 18. The arrow points
        // right in both copy buttons; swapping the strings reverses the meaning.
        drawEngraved (g, from, fonts.bold (12.0f), colour, text.withWidth (text.getWidth() * 0.36f), juce::Justification::centredRight);
        drawEngraved (g, to, fonts.bold (12.0f), colour, text.withTrimmedLeft (text.getWidth() * 0.64f), juce::Justification::centredLeft);
        drawArrow (g, juce::Rectangle<float> (9.0f, 8.0f).withCentre (text.getCentre()), 1, palette::typeYellow);
    };
}

void paintMeter (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    constexpr int kSegments = 10;
    constexpr int kGreenSegments = 7;
    const auto pitch = area.getWidth() / (float) kSegments;

    for (int i = 0; i < kSegments; ++i)
    {
        // The frame number is the count of lit segments, so ten segments need 11 frames, from 0 to
        // 10. Frame 8 lights the seven green ones and one yellow. At a width of 100 the pitch is
        // 10 and each segment is 8 wide, with 1 free on both sides.
        const auto segment = juce::Rectangle<float> (area.getX() + pitch * (float) i + 1.0f, area.getY() + 2.0f, pitch - 2.0f, area.getHeight() - 4.0f);
        const auto green = i < kGreenSegments;
        const auto lit = i < frame;
        const auto colour = green ? (lit ? palette::meterGreen : palette::meterGreenDark) : (lit ? palette::meterYellow : palette::meterYellowDark);
        g.setGradientFill (juce::ColourGradient (colour.brighter (lit ? 0.4f : 0.1f), 0.0f, segment.getY(), colour.darker (0.3f), 0.0f, segment.getBottom(), false));
        g.fillRoundedRectangle (segment, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.35f : 0.08f));
        g.fillRect (segment.withHeight (2.0f).reduced (0.5f, 0.0f));
    }
}

void paintClipSegment (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    const auto lit = frame == 1;
    // The same margins as a meter segment, so the clip light matches the meter in height when
    // their spots do.
    const auto segment = area.reduced (1.0f, 2.0f);
    const auto colour = lit ? palette::ledRed : juce::Colour (0xff4d0a09);
    g.setGradientFill (juce::ColourGradient (colour.brighter (lit ? 0.5f : 0.15f), 0.0f, segment.getY(), colour.darker (0.3f), 0.0f, segment.getBottom(), false));
    g.fillRoundedRectangle (segment, 1.0f);
}

FramePainter abSlideSwitch (const SkinFonts& fonts)
{
    return [&fonts] (juce::Graphics& g, int frame, juce::Rectangle<float> area)
    {
        const auto atB = frame == 1;
        const auto font = fonts.bold (13.0f);
        drawEngraved (g, "A", font, atB ? palette::captionDim : palette::typeYellow, area.withWidth (14.0f));
        drawEngraved (g, "B", font, atB ? palette::typeYellow : palette::captionDim, area.withTrimmedLeft (area.getWidth() - 14.0f));

        // Each letter has 14 pixels at its end, so starting the slot at 16 leaves a gap of 2.
        const auto slot = juce::Rectangle<float> (area.getX() + 16.0f, area.getCentreY() - 5.0f, area.getWidth() - 32.0f, 10.0f);
        drawRecess (g, slot, 4.0f, juce::Colour (0xff08080a));

        // The lever is 14 wide, so a centre 7 from the end of the slot sets its edge flush with
        // that end.
        const auto lever = juce::Rectangle<float> (14.0f, 17.0f).withCentre ({ atB ? slot.getRight() - 7.0f : slot.getX() + 7.0f, slot.getCentreY() });
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (lever.translated (0.0f, 1.5f), 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeeeeef), lever.getX(), lever.getY(), juce::Colour (0xff7d7f84), lever.getRight(), lever.getBottom(), false));
        g.fillRoundedRectangle (lever, 3.0f);
        g.setColour (juce::Colour (0xff55575c));

        for (int i = 0; i < 4; ++i)
            g.drawHorizontalLine ((int) lever.getY() + 4 + i * 3, lever.getX() + 3.0f, lever.getRight() - 3.0f);
    };
}

void paintFootswitch (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    // The frame number holds two states: 0 is off and released, 1 off and pressed, 2 on and
    // released, 3 on and pressed. paintBackground relies on this order when it picks frame 2.
    const auto ledOn = frame >= 2;
    const auto pressed = frame % 2 == 1;
    // The halo of this LED reaches 4.5 x 2.6 = 11.7 from its centre, so at 12 below the top it
    // just fits in the frame.
    drawRoundLed (g, { area.getCentreX(), area.getY() + 12.0f }, 4.5f, palette::ledRed, ledOn);

    const juce::Point<float> centre (area.getCentreX(), area.getY() + 60.0f);

    // Hex nut holding the switch.
    juce::Path nut;
    // Starting at 30 degrees puts corners at the far left and right and flat sides at the top and
    // bottom.
    nut.addPolygon (centre, 6, 29.0f, juce::MathConstants<float>::pi / 6.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 6, { 0, 3 }).drawForPath (g, nut);
    juce::ColourGradient steel (juce::Colour (0xfff2f2f3), centre.x - 25.0f, centre.y - 25.0f, juce::Colour (0xff5f6166), centre.x + 25.0f, centre.y + 25.0f, false);
    steel.addColour (0.5, juce::Colour (0xffb3b5ba));
    g.setGradientFill (steel);
    g.fillPath (nut);
    g.setColour (juce::Colour (0xff3b3c40));
    g.strokePath (nut, juce::PathStrokeType (1.0f));

    // The plunger: pressed in, it sits lower and catches less light.
    const auto travel = pressed ? 2.5f : 0.0f;
    const auto plunger = juce::Rectangle<float> (36.0f, 36.0f).withCentre (centre.translated (0.0f, travel));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (plunger.translated (0.0f, pressed ? 1.0f : 3.0f).expanded (1.0f));
    juce::ColourGradient chrome (juce::Colour (pressed ? 0xffc9cace : 0xfffbfbfc), plunger.getX(), plunger.getY(),
                                 juce::Colour (pressed ? 0xff46484c : 0xff6b6d72), plunger.getRight(), plunger.getBottom(), false);
    chrome.addColour (0.55, juce::Colour (pressed ? 0xff85878c : 0xffa9abb0));
    g.setGradientFill (chrome);
    g.fillEllipse (plunger);
    g.setColour (juce::Colour (0xff2c2d30));
    g.drawEllipse (plunger.reduced (0.5f), 1.0f);
    const auto top = plunger.reduced (6.0f);
    // This gradient goes from dark to light, against the direction of the plunger's own, which
    // makes the top look dished.
    g.setGradientFill (juce::ColourGradient (juce::Colour (pressed ? 0xff74767b : 0xff8d8f94), top.getX(), top.getY(),
                                             juce::Colour (pressed ? 0xffb6b8bc : 0xffe4e5e7), top.getRight(), top.getBottom(), false));
    g.fillEllipse (top);
}

FramePainter bigKnob (const SkinFonts& fonts, juce::String caption)
{
    return [&fonts, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> area)
    {
        // The knob's place is fixed from the left edge while the caption is centred on the full
        // width, so the two line up in a spot 96 wide. The knob's shadow ends about 74 below the
        // top, clear of the caption at 80.
        drawKnob (g, { area.getX() + 48.0f, area.getY() + 39.0f }, 27.0f, knobDegrees (frame));
        drawEngraved (g, caption, fonts.condensedBold (12.0f).withExtraKerningFactor (0.08f), palette::caption,
                      juce::Rectangle<float> (area.getX(), area.getY() + 80.0f, area.getWidth(), 13.0f));
    };
}

void paintSmallKnob (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    drawKnob (g, area.getCentre(), 13.0f, knobDegrees (frame));
}

void paintTypeSelector (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    // selectorCentre is relative to the control, so the frame's own position has to be added, or
    // each frame after the first would draw in the wrong place.
    const auto centre = area.getPosition() + selectorCentre;
    const auto skirt = juce::Rectangle<float> (54.0f, 54.0f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (skirt.expanded (3.0f).translated (0.0f, 3.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34343a), skirt.getX(), skirt.getY(), juce::Colour (0xff0b0b0c), skirt.getRight(), skirt.getBottom(), false));
    g.fillEllipse (skirt);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (skirt.reduced (3.0f), 1.0f);
    // The frame is used as an index without a check, so the angle table needs an entry for each
    // frame of the strip. The pointer reaches 43 from the centre, 16 past the skirt.
    drawChickenHead (g, centre, 43.0f, selectorAnglesDegrees[(size_t) frame]);
}

void paintOversamplingLed (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    drawRectLed (g, area.reduced (0.5f), frame == 1);
}
} // namespace

juce::Image makeStrip (const juce::Image& bare, int scale, juce::Rectangle<int> spot, int frames, const FramePainter& paint)
{
    auto strip = makeCanvas (juce::Image::ARGB, spot.getWidth(), spot.getHeight() * frames, scale);
    juce::Graphics g (strip);
    drawInSkinPixels (g, scale);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    for (int frame = 0; frame < frames; ++frame)
    {
        const auto area = juce::Rectangle<int> (0, frame * spot.getHeight(), spot.getWidth(), spot.getHeight());
        g.saveState();
        // Shadows and glows can spill over the edge of a control; without this clip they would
        // show up in the neighbouring frames.
        g.reduceClipRegion (area);
        // The spot is scaled because cropping works in device pixels, while the placing is in skin
        // pixels. For a control 30 high, frame 2 goes to y = 60, which is device row 120 at scale
        // 2.
        placePicture (g, bare.getClippedImage (spot * scale), scale, 0.0f, (float) area.getY());
        paint (g, frame, area.toFloat());
        g.restoreState();
    }

    // Painting is done with alpha, and the channel is dropped only once all frames lie over their
    // background.
    return strip.convertedToFormat (juce::Image::RGB);
}

std::vector<SkinPicture> paintControlStrips (const juce::Image& bare, int scale, const SkinFonts& fonts)
{
    const auto cut = [&bare, scale] (juce::Rectangle<int> spot, int frames, const FramePainter& paint)
    {
        return makeStrip (bare, scale, spot, frames, paint);
    };

    // Both copy buttons are cut from the same spot, since they share one place on the panel.
    std::vector<SkinPicture> strips {
        { "fileButtonImage", cut (fileButton, 2, pushButton (fonts, "FILE")) },
        { "presetDecImage", cut (presetDec, 2, arrowButton (-1)) },
        { "presetIncImage", cut (presetInc, 2, arrowButton (1)) },
        { "inputMeterImage", cut (inputMeter, 11, paintMeter) },
        { "inputPeakImage", cut (inputPeak, 2, paintClipSegment) },
        { "abSwitchImage", cut (abSwitch, 2, abSlideSwitch (fonts)) },
        { "abCopyImage", cut (abCopy, 2, copyButton (fonts, "A", "B")) },
        { "baCopyImage", cut (abCopy, 2, copyButton (fonts, "B", "A")) },
        { "bypassFootswitchImage", cut (footswitch, 4, paintFootswitch) },
        { "inputVolKnobImage", cut (inputVolKnob, knobFrames, paintSmallKnob) },
        { "dryWetKnobImage", cut (dryWetKnob, knobFrames, paintSmallKnob) },
        { "distortionKnobImage", cut (bigKnobs[0], knobFrames, bigKnob (fonts, "DISTORTION")) },
        { "toneKnobImage", cut (bigKnobs[1], knobFrames, bigKnob (fonts, "TONE")) },
        { "levelKnobImage", cut (bigKnobs[2], knobFrames, bigKnob (fonts, "LEVEL")) },
        { "distortionTypeImage", cut (typeSelector, 5, paintTypeSelector) },
    };

    const char* ledNames[] = { "oversampling1xImage", "oversampling2xImage", "oversampling4xImage", "oversampling8xImage" };

    // The names are matched to the spots by index, so oversamplingLeds must not hold more than the
    // four entries named above.
    for (size_t i = 0; i < oversamplingLeds.size(); ++i)
        strips.push_back ({ ledNames[i], cut (oversamplingLeds[i], 2, paintOversamplingLed) });

    return strips;
}

juce::Image paintBackground (const juce::Image& bare, int scale, const std::vector<SkinPicture>& strips)
{
    // Ties an identifier from paintControlStrips to the frame shown at rest. baCopyImage has no
    // entry because its spot already shows abCopyImage.
    struct Resting { const char* identifier; juce::Rectangle<int> spot; int frame; };

    // The pedal as it leaves the factory: engaged, knobs at noon, fully wet, CLASSIC, 1x.
    const Resting resting[] = {
        { "fileButtonImage", fileButton, 0 }, { "presetDecImage", presetDec, 0 }, { "presetIncImage", presetInc, 0 },
        { "inputMeterImage", inputMeter, 0 }, { "inputPeakImage", inputPeak, 0 }, { "abSwitchImage", abSwitch, 0 },
        { "abCopyImage", abCopy, 0 }, { "bypassFootswitchImage", footswitch, 2 }, { "inputVolKnobImage", inputVolKnob, 50 },
        { "dryWetKnobImage", dryWetKnob, 100 }, { "distortionKnobImage", bigKnobs[0], 50 }, { "toneKnobImage", bigKnobs[1], 50 },
        { "levelKnobImage", bigKnobs[2], 50 }, { "distortionTypeImage", typeSelector, 0 }, { "oversampling1xImage", oversamplingLeds[0], 1 },
        { "oversampling2xImage", oversamplingLeds[1], 0 }, { "oversampling4xImage", oversamplingLeds[2], 0 }, { "oversampling8xImage", oversamplingLeds[3], 0 },
    };

    // A juce::Image is a handle to shared pixels, so drawing without a real copy would change the
    // caller's bare background.
    auto background = bare.createCopy();
    juce::Graphics g (background);
    drawInSkinPixels (g, scale);

    // The target is in skin pixels and the source in device pixels: frame 50 of a control 40 high
    // starts at row 50 x 40 x 2 = 4000 at scale 2. Both sides then cover equal device pixels, so
    // nothing is resized. An entry without a matching strip leaves the bare panel at its spot.
    for (const auto& r : resting)
        for (const auto& strip : strips)
            if (strip.identifier == r.identifier)
                g.drawImage (strip.image, r.spot.getX(), r.spot.getY(), r.spot.getWidth(), r.spot.getHeight(),
                             0, r.frame * r.spot.getHeight() * scale, r.spot.getWidth() * scale, r.spot.getHeight() * scale);

    return background;
}
} // namespace skingen
