/*
 * Samples a few pixels in the skin strips and classifies their colours, so that frames in the
 * wrong order or a wrongly drawn state fail. The tests load a strip with loadSkinPicture, pick a
 * frame and a spot through framePixel, and hand the colour to the threshold helpers; the
 * footswitch test instead compares colours with each other. Spots are measured from the frame's
 * top left corner, so moving artwork inside a picture means moving them too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "widgets/SkinPictures.h"

// What each frame of the strips shows, read back from the pictures at the spots that tell the
// states apart: lit segments and LEDs, knob pointers, lever positions.
namespace
{
using trakvel::loadSkinPicture;

// Frames are stacked top to bottom, so a frame's first row is its index times the frame height. In
// the meter, 176 rows over 11 frames give 16 rows each, and y 9 in frame 3 reads row 57.
juce::Colour framePixel (const juce::Image& strip, int frames, int frame, float x, float y)
{
    const auto frameHeight = strip.getHeight() / frames;
    return strip.getPixelAt ((int) std::floor (x), frame * frameHeight + (int) std::floor (y));
}

// A mid grey of 150 is neither bright nor dark, so a colour that fails isBright does not thereby
// pass isDark.
bool isBright (juce::Colour c) { return c.getRed() > 170 && c.getGreen() > 170 && c.getBlue() > 170; }
bool isLitRed (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 170 && c.getBlue() < 170; }
bool isLitGreen (juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 150; }
bool isLitYellow (juce::Colour c) { return c.getRed() > 180 && c.getGreen() > 160 && c.getBlue() < 140; }
bool isDark (juce::Colour c) { return c.getRed() < 120 && c.getGreen() < 120 && c.getBlue() < 120; }

/** A point at `radius` from `centre`, `degrees` clockwise from straight up. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float degrees)
{
    return centre.getPointOnCircumference (radius, juce::degreesToRadians (degrees));
}

TEST (SkinFrameMeaning, MeterFrameKLightsKSegmentsGreenThenYellow)
{
    const auto meter = loadSkinPicture ("inputMeterImage");

    for (int frame = 0; frame <= 10; ++frame)
        for (int segment = 0; segment < 10; ++segment)
        {
            SCOPED_TRACE (testing::Message() << "frame " << frame << " segment " << segment);
            // Segments are 7 pixels apart and 3.5 reaches the middle: segment 9 is read at x 66.
            const auto c = framePixel (meter, 11, frame, 7.0f * (float) segment + 3.5f, 9.0f);

            // Frame 8 should show segments 0 to 6 green, 7 yellow, and 8 and 9 dark.
            if (segment >= frame)
                EXPECT_TRUE (isDark (c));
            else if (segment < 7)
                EXPECT_TRUE (isLitGreen (c));
            else
                EXPECT_TRUE (isLitYellow (c));
        }
}

TEST (SkinFrameMeaning, LampsAreDarkInFrameZeroAndLitRedInTheirLitFrames)
{
    struct Case { const char* picture; int frames; juce::Point<float> lamp; std::vector<int> litFrames; };
    const Case cases[] = {
        { "inputPeakImage", 2, { 3.0f, 8.0f }, { 1 } },
        { "oversampling1xImage", 2, { 10.0f, 7.0f }, { 1 } },
        { "oversampling2xImage", 2, { 10.0f, 7.0f }, { 1 } },
        { "oversampling4xImage", 2, { 10.0f, 7.0f }, { 1 } },
        { "oversampling8xImage", 2, { 10.0f, 7.0f }, { 1 } },
        { "bypassFootswitchImage", 4, { 45.0f, 12.0f }, { 2, 3 } },
    };

    for (const auto& c : cases)
    {
        const auto strip = loadSkinPicture (c.picture);

        for (int frame = 0; frame < c.frames; ++frame)
        {
            SCOPED_TRACE (testing::Message() << c.picture << " frame " << frame);
            const auto lit = std::find (c.litFrames.begin(), c.litFrames.end(), frame) != c.litFrames.end();
            const auto colour = framePixel (strip, c.frames, frame, c.lamp.x, c.lamp.y);
            EXPECT_EQ (isLitRed (colour), lit);
            // Closes the gap left by isLitRed: an unlit lamp with red at 150 passes the line above
            // but fails here.
            EXPECT_EQ (colour.getRed() < 130, ! lit);
        }
    }
}

TEST (SkinFrameMeaning, FootswitchPressedFramesSitLower)
{
    const auto footswitch = loadSkinPicture ("bypassFootswitchImage");

    // The plunger's rim: up frames 0 and 2 alike, pressed frames 1 and 3 alike, up differs from pressed.
    const auto rim = [&footswitch] (int frame) { return framePixel (footswitch, 4, frame, 45.0f, 43.0f); };
    EXPECT_EQ (rim (0), rim (2));
    EXPECT_EQ (rim (1), rim (3));
    // Without this, four identical frames would satisfy both equalities.
    EXPECT_NE (rim (0), rim (1));
}

TEST (SkinFrameMeaning, KnobPointersSweepFromMinimumThroughNoonToMaximum)
{
    struct Case { const char* picture; juce::Point<float> centre; float pointerRadius; };
    const Case cases[] = {
        { "distortionKnobImage", { 48.0f, 39.0f }, 24.0f },
        { "toneKnobImage", { 48.0f, 39.0f }, 24.0f },
        { "levelKnobImage", { 48.0f, 39.0f }, 24.0f },
        { "inputVolKnobImage", { 20.5f, 21.0f }, 11.5f },
        { "dryWetKnobImage", { 20.5f, 21.0f }, 11.5f },
    };
    struct Position { int frame; float degrees; };
    // The 101 frames span 270 degrees at 2.7 degrees a frame, so frame 25 stands at -135 + 67.5 =
    // -67.5.
    const Position positions[] = { { 0, -135.0f }, { 25, -67.5f }, { 50, 0.0f }, { 75, 67.5f }, { 100, 135.0f } };

    for (const auto& c : cases)
    {
        const auto strip = loadSkinPicture (c.picture);

        for (const auto& p : positions)
        {
            SCOPED_TRACE (testing::Message() << c.picture << " frame " << p.frame);
            const auto tip = polar (c.centre, c.pointerRadius, p.degrees);
            // The spot across the centre must not be bright, which rules out a cap that is bright
            // all round and a pointer drawn the wrong way.
            const auto opposite = polar (c.centre, c.pointerRadius, p.degrees + 180.0f);
            EXPECT_TRUE (isBright (framePixel (strip, 101, p.frame, tip.x, tip.y)));
            EXPECT_FALSE (isBright (framePixel (strip, 101, p.frame, opposite.x, opposite.y)));
        }
    }
}

TEST (SkinFrameMeaning, SelectorFrameKPointsAtTheKthTypeCaption)
{
    const auto selector = loadSkinPicture ("distortionTypeImage");
    const juce::Point<float> centre (54.0f, 64.0f);
    // Directions are 30 degrees apart. All five are read in each frame, so a pointer at the wrong
    // caption fails twice.
    const float angles[] = { -12.0f, 18.0f, 48.0f, 78.0f, 108.0f };

    for (int frame = 0; frame < 5; ++frame)
        for (int direction = 0; direction < 5; ++direction)
        {
            SCOPED_TRACE (testing::Message() << "frame " << frame << " direction " << direction);
            const auto p = polar (centre, 30.0f, angles[direction]);
            EXPECT_EQ (isBright (framePixel (selector, 5, frame, p.x, p.y)), frame == direction);
        }
}

TEST (SkinFrameMeaning, SlideSwitchLeverSitsAtAThenAtB)
{
    const auto slide = loadSkinPicture ("abSwitchImage");
    const juce::Point<float> atA (23.0f, 11.0f);
    const juce::Point<float> atB (39.0f, 11.0f);

    EXPECT_TRUE (isBright (framePixel (slide, 2, 0, atA.x, atA.y)));
    // isDark is stricter than the negation of isBright: a mid grey at the spot without the lever
    // would fail.
    EXPECT_TRUE (isDark (framePixel (slide, 2, 0, atB.x, atB.y)));
    EXPECT_TRUE (isDark (framePixel (slide, 2, 1, atA.x, atA.y)));
    EXPECT_TRUE (isBright (framePixel (slide, 2, 1, atB.x, atB.y)));
}
} // namespace
