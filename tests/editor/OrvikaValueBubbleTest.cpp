#include <gtest/gtest.h>

#include "EditorRig.h"
#include "support/MessageLoop.h"
#include "core/Parameters.h"

namespace
{
using trakvel::test::EditorRig;

/** A control with a value bubble, and the parameter it drives. */
struct Control
{
    const char* name;
    int parameter;
};

const Control kControls[] = {
    { "inputVolKnob_", trakvel::kInputVol },
    { "distortionKnob_", trakvel::kDistortion },
    { "toneKnob_", trakvel::kTone },
    { "levelKnob_", trakvel::kLevel },
    { "dryWetKnob_", trakvel::kDryWet },
    { "distortionTypeKnob_", trakvel::kDistortionType },
};

/** The centre of the control's picture, where a press turns it. */
juce::Point<int> grabPoint (EditorRig& rig, const char* name)
{
    auto* knob = rig.child<OrvikaKnob> (name);
    return rig.editor.getLocalArea (knob, knob->getPictureArea()).getCentre();
}

OrvikaValueBubble& bubbleOf (EditorRig& rig) { return *rig.child<OrvikaValueBubble> ("valueBubble_"); }

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
/** The text the host shows for the parameter: the processor's own display text. */
juce::String hostText (TrakvelQx7215AudioProcessor& processor, int parameter) { return processor.getParameterText (parameter); }
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

bool hidesSoon (OrvikaValueBubble& bubble)
{
    return trakvel::test::runMessageLoopUntil ([&bubble] { return ! bubble.isVisible(); }, std::chrono::seconds (5));
}

TEST (ValueBubble, HiddenUntilAControlIsTurned)
{
    EditorRig rig;
    rig.ticks (3);
    EXPECT_FALSE (bubbleOf (rig).isVisible());
    EXPECT_EQ (bubbleOf (rig).getShownControl(), nullptr);
}

TEST (ValueBubble, DragShowsTheParameterTextUntilShortlyAfterRelease)
{
    for (const auto& c : kControls)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.processor.setParameter (c.parameter, 0.5f);
        rig.ticks (3);
        auto& bubble = bubbleOf (rig);
        const auto at = grabPoint (rig, c.name);
        const auto to = at + juce::Point<int> (0, 40);
        const auto before = rig.processor.getParameter (c.parameter);

        rig.mouse.press (at);
        ASSERT_TRUE (bubble.isVisible());
        EXPECT_EQ (bubble.getShownControl(), rig.child<OrvikaKnob> (c.name));
        EXPECT_EQ (bubble.getText(), hostText (rig.processor, c.parameter));

        // The text follows the value while the control is dragged.
        rig.mouse.dragTo (to);
        trakvel::test::dispatchPendingMessages();
        ASSERT_NE (rig.processor.getParameter (c.parameter), before);
        EXPECT_EQ (bubble.getText(), hostText (rig.processor, c.parameter));

        rig.mouse.release (to);
        EXPECT_TRUE (bubble.isVisible()); // shown a moment longer
        EXPECT_TRUE (hidesSoon (bubble));
        EXPECT_EQ (bubble.getShownControl(), nullptr);
    }
}

TEST (ValueBubble, StaysWhileTheControlIsHeld)
{
    EditorRig rig;
    rig.ticks (3);
    const auto at = grabPoint (rig, "toneKnob_");
    rig.mouse.press (at);
    rig.mouse.dragTo (at + juce::Point<int> (0, 10));
    trakvel::test::runMessageLoopFor (2 * OrvikaValueBubble::kHideDelayMs);
    EXPECT_TRUE (bubbleOf (rig).isVisible());
    rig.mouse.release (at + juce::Point<int> (0, 10));
    EXPECT_TRUE (hidesSoon (bubbleOf (rig)));
}

TEST (ValueBubble, WheelAndDoubleClickShowTheTextBriefly)
{
    enum class Gesture { wheel, doubleClick };

    for (const auto gesture : { Gesture::wheel, Gesture::doubleClick })
        for (const auto& c : kControls)
        {
            SCOPED_TRACE (juce::String (c.name) + (gesture == Gesture::wheel ? " wheel" : " double-click"));
            EditorRig rig;
            rig.processor.setParameter (c.parameter, 0.25f); // away from the double-click value
            rig.ticks (3);
            auto& bubble = bubbleOf (rig);
            const auto at = grabPoint (rig, c.name);

            if (gesture == Gesture::wheel)
                rig.mouse.wheel (at, 0.25f);
            else
                rig.mouse.doubleClick (at);

            ASSERT_TRUE (bubble.isVisible());
            EXPECT_EQ (bubble.getShownControl(), rig.child<OrvikaKnob> (c.name));
            EXPECT_EQ (bubble.getText(), hostText (rig.processor, c.parameter));
            EXPECT_TRUE (hidesSoon (bubble));
        }
}

TEST (ValueBubble, ShowsTheWordsOfTheTypeSelector)
{
    EditorRig rig;
    rig.ticks (3);
    const auto at = grabPoint (rig, "distortionTypeKnob_");

    rig.mouse.press (at);
    EXPECT_EQ (bubbleOf (rig).getText(), "Classic Distortion");
    rig.mouse.dragTo (at - juce::Point<int> (0, 400));
    trakvel::test::dispatchPendingMessages();
    EXPECT_EQ (bubbleOf (rig).getText(), "Pro Distortion");
    rig.mouse.release (at - juce::Point<int> (0, 400));
}

TEST (ValueBubble, SitsBesideTheControlInsideTheEditorAndTakesNoClicks)
{
    for (const auto& c : kControls)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.ticks (3);
        auto& bubble = bubbleOf (rig);
        auto* knob = rig.child<OrvikaKnob> (c.name);
        const auto picture = rig.editor.getLocalArea (knob, knob->getPictureArea());

        rig.mouse.wheel (grabPoint (rig, c.name), 0.25f);
        ASSERT_TRUE (bubble.isVisible());
        const auto bounds = bubble.getBounds();

        EXPECT_TRUE (rig.editor.getLocalBounds().contains (bounds)) << bounds.toString();
        EXPECT_FALSE (bounds.intersects (picture)) << bounds.toString() << " over " << picture.toString();
        const auto gap = bounds.getBottom() <= picture.getY() ? picture.getY() - bounds.getBottom() : bounds.getY() - picture.getBottom();
        EXPECT_EQ (gap, OrvikaValueBubble::kGapToControl) << bounds.toString();
        EXPECT_LT (std::abs (bounds.getCentreX() - picture.getCentreX()), picture.getWidth() / 2 + bounds.getWidth() / 2);

        // A press on the bubble reaches whatever lies under it.
        EXPECT_NE (rig.mouse.targetAt (bounds.getCentre()), &bubble);
    }
}
} // namespace
