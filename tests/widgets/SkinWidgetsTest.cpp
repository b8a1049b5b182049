/*
 * Drives the skin widgets directly: sets values, button states and images, sends simulated mouse
 * input, and reads back frame numbers, pixels and notification counts. Frame choice is tested
 * through getCurrentFrame and frameFor, while painting is tested with strips whose grey level
 * tells which frame was drawn. Widgets that receive mouse input sit inside a parent component,
 * which is what SimulatedMouse is given. SelectorRig bundles that setup for the type selector, and
 * a fresh rig per case keeps one click from affecting the next.
 */
#include <gtest/gtest.h>

#include "support/ImageComparison.h"
#include "support/SimulatedMouse.h"
#include "widgets/Orvika2StateButton.h"
#include "widgets/Orvika2StateKickButton.h"
#include "widgets/Orvika4StateButton3PDT.h"
#include "widgets/OrvikaImage.h"
#include "widgets/OrvikaKnob.h"
#include "widgets/OrvikaTrakvelKnob.h"
#include "widgets/SkinPictures.h"

namespace
{
using trakvel::loadSkinPicture;
using trakvel::test::SimulatedMouse;

/** A strip of `frames` frames of w x h, frame i filled with grey level 10 + 20 i, so the drawn frame
    can be read back from any pixel. */
juce::Image numberedStrip (int w, int h, int frames)
{
    juce::Image strip (juce::Image::RGB, w, h * frames, true);
    juce::Graphics g (strip);

    for (int i = 0; i < frames; ++i)
    {
        // Frame 10 comes out as 210 and frame 12 would be 250; later ones pass 255 and could no
        // longer be told apart.
        g.setColour (juce::Colour::greyLevel ((float) (10 + 20 * i) / 255.0f));
        g.fillRect (0, i * h, w, h);
    }

    return strip;
}

juce::Image render (juce::Component& c)
{
    // Cleared to transparent, so alpha 0 afterwards means that the component painted nothing at
    // that spot.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

juce::Image renderOverWhite (juce::Component& c) { return trakvel::test::renderComponent (c, juce::Colours::white); }

TEST (OrvikaImageWidget, ValueSelectsCeilingFrame)
{
    struct Case { int frames; float value; int frame; };
    // The frame is the value times (frames - 1), rounded up: 0.11 * 10 = 1.1 gives frame 2, and
    // 0.0001 already leaves frame 0. The 0.1 case depends on the type used: 0.1f is slightly over
    // 0.1, so a product kept in double would round up to frame 2.
    const Case cases[] = {
        { 11, 0.0f, 0 }, { 11, 0.0001f, 1 }, { 11, 0.05f, 1 }, { 11, 0.1f, 1 }, { 11, 0.11f, 2 },
        { 11, 0.7f, 7 }, { 11, 0.99f, 10 }, { 11, 1.0f, 10 },
        { 2, 0.0f, 0 }, { 2, 0.0001f, 1 }, { 2, 1.0f, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frames) + " frames, value " + juce::String (c.value));
        OrvikaImage meter ("inputMeter_");
        meter.setImage (numberedStrip (4, 3, c.frames), c.frames);
        meter.setValue (c.value);
        EXPECT_EQ (meter.getCurrentFrame(), c.frame);
    }
}

TEST (OrvikaImageWidget, PaintsTheCurrentFrameOnly)
{
    OrvikaImage meter ("inputMeter_");
    meter.setBounds (0, 0, 4, 3);
    meter.setImage (numberedStrip (4, 3, 11), 11);
    meter.setValue (0.35f);
    // 0.35 * 10 = 3.5 rounds up to frame 4, whose grey level is 10 + 20 * 4 = 90.
    EXPECT_EQ (render (meter).getPixelAt (2, 1), juce::Colour::greyLevel ((10.0f + 20.0f * 4.0f) / 255.0f));
}

TEST (OrvikaKnobWidget, ValueSelectsCeilingOfHundredFrames)
{
    struct Case { double value; int frame; };
    // With 101 frames the factor is 100: 0.499 gives 49.9 and so frame 50, 0.501 gives 50.1 and so
    // frame 51.
    const Case cases[] = { { 0.0, 0 }, { 0.001, 1 }, { 0.499, 50 }, { 0.5, 50 }, { 0.501, 51 }, { 0.999, 100 }, { 1.0, 100 } };

    OrvikaKnob knob ("distortionKnob_");
    knob.setImage (loadSkinPicture ("distortionKnobImage"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (knob.getCurrentFrame(), c.frame);
    }
}

TEST (OrvikaKnobWidget, ConstructedAsVerticalDragRotaryWithoutTextBox)
{
    OrvikaKnob knob ("toneKnob_");
    EXPECT_EQ (knob.getName(), "toneKnob_");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 0.0);
}

TEST (OrvikaKnobWidget, WithoutImageDrawsNothingButStillTurns)
{
    OrvikaKnob knob ("levelKnob_");
    knob.setBounds (0, 0, 96, 95);
    knob.setImage ({});
    knob.setValue (0.5, juce::dontSendNotification);
    juce::Component parent;
    parent.setSize (96, 95);
    parent.addAndMakeVisible (knob);

    EXPECT_EQ (render (knob).getPixelAt (48, 40).getAlpha(), 0);

    SimulatedMouse mouse (parent);
    mouse.drag ({ 48, 60 }, { 48, 10 });
    // The drag goes 50 pixels up from 0.5. A lower bound proves movement without fixing the drag
    // sensitivity.
    EXPECT_GT (knob.getValue(), 0.6);
}

TEST (OrvikaTrakvelKnobWidget, QuarterStepsSelectFloorFrames)
{
    struct Case { double value; int frame; };
    const Case cases[] = { { 0.0, 0 }, { 0.25, 1 }, { 0.5, 2 }, { 0.75, 3 }, { 1.0, 4 } };

    OrvikaTrakvelKnob selector ("distortionTypeKnob_");
    selector.setImage (loadSkinPicture ("distortionTypeImage"));
    selector.setRange (0.0, 1.0, 0.25);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        selector.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (selector.getCurrentFrame(), c.frame);
    }
}

TEST (OrvikaTrakvelKnobWidget, LabelAreasAreReplacedAppendedOrIgnored)
{
    OrvikaTrakvelKnob selector ("distortionTypeKnob_");
    selector.setImage (loadSkinPicture ("distortionTypeImage"));
    // Arguments are top, width and index. Index 0 and the first index 1 append, the second index 1
    // replaces, and -1 and 6 are dropped: one is negative, the other far beyond the two areas
    // held.
    selector.addLabelArea (0, 54, 0);
    selector.addLabelArea (17, 43, 1);
    selector.addLabelArea (20, 10, 1);
    selector.addLabelArea (30, 10, -1);
    selector.addLabelArea (30, 10, 6);

    ASSERT_EQ (selector.getLabelAreas().size(), 2u);
    EXPECT_EQ (selector.getLabelAreas()[0], juce::Rectangle<int> (114, 0, 54, 11));
    EXPECT_EQ (selector.getLabelAreas()[1], juce::Rectangle<int> (114, 20, 10, 11));
}

/** The type selector as the editor sets it up, inside a parent of its own. */
struct SelectorRig
{
    SelectorRig()
    {
        parent.setSize (180, 136);
        selector.setBounds (0, 0, 180, 136);
        parent.addAndMakeVisible (selector);
        selector.setImage (loadSkinPicture ("distortionTypeImage"));
        selector.setRange (0.0, 1.0, 0.25);
        // Top and width of each caption, in order of position: entry 3 covers x 114 to 154 and y
        // 52 to 63 and stands for 0.75.
        const int areas[][2] = { { 0, 54 }, { 17, 43 }, { 35, 31 }, { 52, 40 }, { 70, 26 } };

        for (int i = 0; i < 5; ++i)
            selector.addLabelArea (areas[i][0], areas[i][1], i);

        // Attached last, so the setup above does not count as a notification.
        selector.onValueChange = [this] { ++notifications; };
    }

    juce::Component parent;
    OrvikaTrakvelKnob selector { "distortionTypeKnob_" };
    // Members are built in the order declared, so parent must come before mouse, which is given it
    // here.
    SimulatedMouse mouse { parent };
    int notifications = 0;
};

TEST (OrvikaTrakvelKnobWidget, CaptionClicksSelectTheirTypeWithBothEdgesInside)
{
    struct Case { juce::Point<int> click; double value; };
    // Right and bottom edges count as inside: CLASSIC is hit at x 114 + 54 = 168 and y 11, one
    // past what Rectangle::contains would accept.
    const Case cases[] = {
        { { 114, 0 }, 0.0 },      // top left corner of CLASSIC (selector moved away first)
        { { 168, 11 }, 0.0 },     // bottom right corner of CLASSIC, both edges included
        { { 130, 22 }, 0.25 },    // HEAVY
        { { 157, 28 }, 0.25 },    // right and bottom edge of HEAVY
        { { 114, 35 }, 0.5 },     // LEAD
        { { 154, 63 }, 0.75 },    // bottom right corner of METAL
        { { 140, 81 }, 1.0 },     // bottom right corner of PRO
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.click.toString());
        SelectorRig rig;
        // Starts away from the expected value, because a click on the selected caption sends no
        // notification and the count of 1 would fail.
        rig.selector.setValue (c.value == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);
        rig.mouse.click (c.click);
        EXPECT_EQ (rig.selector.getValue(), c.value);
        EXPECT_EQ (rig.notifications, 1);
    }
}

TEST (OrvikaTrakvelKnobWidget, ClicksJustOutsideCaptionsChangeNothing)
{
    // One pixel right and left of CLASSIC, both ends of the gap between CLASSIC and HEAVY (y 12 to
    // 16), and right of PRO, which ends at x 140.
    const juce::Point<int> misses[] = { { 169, 5 }, { 113, 5 }, { 150, 12 }, { 150, 16 }, { 160, 75 } };

    for (const auto& p : misses)
    {
        SCOPED_TRACE (p.toString());
        SelectorRig rig;
        rig.selector.setValue (0.5, juce::dontSendNotification);
        rig.mouse.click (p);
        EXPECT_EQ (rig.selector.getValue(), 0.5);
        EXPECT_EQ (rig.notifications, 0);
    }
}

TEST (OrvikaTrakvelKnobWidget, ClickingTheSelectedCaptionSendsNothing)
{
    SelectorRig rig;
    rig.selector.setValue (0.25, juce::dontSendNotification);
    rig.mouse.click ({ 130, 22 });
    EXPECT_EQ (rig.selector.getValue(), 0.25);
    EXPECT_EQ (rig.notifications, 0);
}

TEST (OrvikaTrakvelKnobWidget, CaptionPressDoesNotDragButPicturePressDoes)
{
    SelectorRig rig;
    rig.mouse.drag ({ 50, 90 }, { 50, 10 });   // an ordinary drag on the picture first
    EXPECT_GT (rig.selector.getValue(), 0.0);

    rig.selector.setValue (0.5, juce::dontSendNotification);
    // LEAD is already selected, so the press itself changes nothing, and a lower value would mean
    // that the movement was taken as a drag.
    rig.mouse.drag ({ 130, 40 }, { 130, 140 }); // press on LEAD, then drag down
    EXPECT_EQ (rig.selector.getValue(), 0.5);

    rig.mouse.drag ({ 50, 90 }, { 50, 190 });  // drag down on the picture: steps down the positions
    // Holds when the value is a whole multiple of 0.25, so the drag must end on a position and not
    // between two.
    EXPECT_EQ (rig.selector.getValue(), 0.25 * std::floor (rig.selector.getValue() / 0.25));
    EXPECT_LT (rig.selector.getValue(), 0.5);
}

TEST (TwoStateButtons, FrameFollowsToggleOrPress)
{
    struct Case { bool toggles; bool on; bool down; int frame; };
    // A toggling button shows its toggle state and ignores the press; a momentary one shows the
    // press and ignores the toggle state.
    const Case cases[] = {
        { true, false, false, 0 }, { true, false, true, 0 }, { true, true, false, 1 }, { true, true, true, 1 },
        { false, false, false, 0 }, { false, false, true, 1 }, { false, true, false, 0 }, { false, true, true, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.toggles << c.on << c.down);
        Orvika2StateButton button ("abButton_");
        button.setClickingTogglesState (c.toggles);
        button.setToggleState (c.on, juce::dontSendNotification);
        EXPECT_EQ (button.frameFor (c.down), c.frame);
    }

    EXPECT_EQ (Orvika2StateKickButton::frameFor (false), 0);
    EXPECT_EQ (Orvika2StateKickButton::frameFor (true), 1);
    EXPECT_TRUE (Orvika2StateButton ("b").getClickingTogglesState());
    EXPECT_FALSE (Orvika2StateKickButton ("k").getClickingTogglesState());
}

TEST (FourStateButtons, FrameFollowsToggleHoverAndPress)
{
    struct Case { bool toggles; bool on; bool over; bool down; int plain; int footswitch; };
    // Plain, toggling: off gives 0, or 1 under the mouse; on gives 3, or 2 under the mouse; a
    // press changes nothing. Plain, momentary: 0, then 1 on hover and 2 when pressed. The
    // footswitch ignores hover: toggling, it adds 2 for on and 1 for pressed, so both give 3;
    // momentary, it stays at 0.
    const Case cases[] = {
        { true, false, false, false, 0, 0 },
        { true, false, true, false, 1, 0 },
        { true, false, true, true, 1, 1 },
        { true, true, false, false, 3, 2 },
        { true, true, true, false, 2, 2 },
        { true, true, true, true, 2, 3 },
        { false, false, false, false, 0, 0 },
        { false, false, true, false, 1, 0 },
        { false, false, true, true, 2, 0 },
        { false, true, true, true, 2, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.toggles << c.on << c.over << c.down);
        Orvika4StateButton plain ("plain");
        Orvika4StateButton3PDT footswitch ("bypassButton_");

        // The cast gives both elements the same pointer type, without which the type of the list
        // could not be deduced.
        for (Orvika4StateButton* b : { &plain, static_cast<Orvika4StateButton*> (&footswitch) })
        {
            b->setClickingTogglesState (c.toggles);
            b->setToggleState (c.on, juce::dontSendNotification);
        }

        EXPECT_EQ (plain.frameFor (c.over, c.down), c.plain);
        EXPECT_EQ (footswitch.frameFor (c.over, c.down), c.footswitch);
    }
}

TEST (FourStateButtons, FrameSizeComesFromTheStrip)
{
    Orvika4StateButton3PDT footswitch ("bypassButton_");
    // Both sizes are zero until an image is set; then 396 rows over 4 frames give 99.
    EXPECT_EQ (footswitch.getFrameWidth(), 0);
    EXPECT_EQ (footswitch.getFrameHeight(), 0);
    footswitch.setImage (loadSkinPicture ("bypassFootswitchImage"));
    EXPECT_EQ (footswitch.getFrameWidth(), 90);
    EXPECT_EQ (footswitch.getFrameHeight(), 99);
}

TEST (FourStateButtons, DisabledFootswitchDrawsItsFrameAtFortyPercent)
{
    const auto strip = numberedStrip (90, 99, 4);

    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        juce::Component parent;
        parent.setSize (90, 99);
        Orvika4StateButton3PDT footswitch ("bypassButton_");
        footswitch.setBounds (0, 0, 90, 99);
        footswitch.setImage (strip);
        footswitch.setToggleState (on, juce::dontSendNotification);
        parent.addAndMakeVisible (footswitch);

        const auto frameGrey = (uint8_t) (10 + 20 * (on ? 2 : 0));
        EXPECT_EQ (renderOverWhite (footswitch).getPixelAt (45, 50), juce::Colour (frameGrey, frameGrey, frameGrey));

        // Disabling the parent disables the button too, since a JUCE component counts as enabled
        // only when its parents are.
        parent.setEnabled (false);
        const auto dimmed = renderOverWhite (footswitch).getPixelAt (45, 50);
        // Forty percent of the frame over white: grey 10 becomes 4 + 153 = 157, grey 50 becomes
        // 173. The tolerance below absorbs rounding in the blend.
        const auto expected = 0.4 * frameGrey + 0.6 * 255.0;
        EXPECT_NEAR (dimmed.getRed(), expected, 1.5);
        EXPECT_NEAR (dimmed.getGreen(), expected, 1.5);
    }
}

TEST (TwoStateButtons, DrawAtFullOpacityEvenWhenDisabled)
{
    Orvika2StateButton led ("oversampling1xButton_");
    led.setBounds (0, 0, 21, 14);
    led.setImage (numberedStrip (21, 14, 2));
    led.setEnabled (false);
    // The image starts out transparent, so a dimmed drawing would leave alpha below 255 here.
    EXPECT_EQ (render (led).getPixelAt (10, 7).getAlpha(), 255);
}

TEST (TwoStateButtons, WithoutImageDrawNothingButStillClick)
{
    juce::Component parent;
    parent.setSize (50, 50);
    Orvika2StateKickButton hotspot ("aboutShowButton_");
    hotspot.setBounds (0, 0, 50, 50);
    parent.addAndMakeVisible (hotspot);
    int clicks = 0;
    hotspot.onClick = [&clicks] { ++clicks; };

    EXPECT_EQ (render (hotspot).getPixelAt (25, 25).getAlpha(), 0);
    SimulatedMouse (parent).click ({ 25, 25 });
    EXPECT_EQ (clicks, 1);
}
} // namespace
