#include <gtest/gtest.h>

#include "EditorRig.h"
#include "support/ImageComparison.h"
#include "core/Parameters.h"
#include "widgets/SkinLayout.h"
#include "widgets/SkinPictures.h"

namespace
{
namespace layout = trakvel::layout;
using trakvel::test::EditorRig;
using trakvel::test::writePresetFile;
using R = juce::Rectangle<int>;

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

juce::Image rendered (juce::Component& c) { return trakvel::test::renderComponent (c, juce::Colours::black); }

juce::Image firstFrameOf (const char* picture, int frames)
{
    const auto strip = trakvel::loadSkinPicture (picture);
    return strip.getClippedImage ({ 0, 0, strip.getWidth(), strip.getHeight() / frames }).convertedToFormat (juce::Image::RGB);
}

TEST (EditorLayout, ChildrenInOrderWithNamesBoundsAndVisibility)
{
    struct Case { const char* name; R bounds; bool visible; };
    const Case cases[] = {
        { "fileButton_", layout::fileButton, true },
        { "presetDecButton_", layout::presetDec, true },
        { "presetIncButton_", layout::presetInc, true },
        { "presetMenu_", layout::presetDisplay, true },
        { "inputMeter_", layout::inputMeter, true },
        { "inputPeak_", layout::inputPeak, true },
        { "abButton_", layout::abSwitch, true },
        { "abCopyButton_", layout::abCopy, true },
        { "bypassButton_", layout::footswitch, true },
        { "inputVolKnob_", layout::inputVolKnob, true },
        { "distortionKnob_", layout::bigKnobs[0], true },
        { "toneKnob_", layout::bigKnobs[1], true },
        { "levelKnob_", layout::bigKnobs[2], true },
        { "dryWetKnob_", layout::dryWetKnob, true },
        { "distortionTypeKnob_", layout::typeSelectorControl, true },
        { "oversampling1xButton_", layout::oversamplingLeds[0], true },
        { "oversampling2xButton_", layout::oversamplingLeds[1], true },
        { "oversampling4xButton_", layout::oversamplingLeds[2], true },
        { "oversampling8xButton_", layout::oversamplingLeds[3], true },
        { "aboutShowButton_", layout::aboutBadge, true },
        { "valueBubble_", { 0, 0, 124, 24 }, false }, // over the controls, under the panels
        { "aboutContainer_", { 0, 0, 325, 500 }, false },
        { "savePresetBrowser_", { 0, 0, 325, 500 }, false },
        { "overwritePresetComponent_", { 0, 0, 325, 500 }, false },
        { "alert_", { 0, 0, 325, 500 }, false },
    };

    EditorRig rig;
    EXPECT_EQ (rig.editor.getWidth(), 325);
    EXPECT_EQ (rig.editor.getHeight(), 500);
    ASSERT_EQ (rig.editor.getNumChildComponents(), (int) std::size (cases));

    for (int i = 0; i < rig.editor.getNumChildComponents(); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.name);
        const auto* child = rig.editor.getChildComponent (i);
        EXPECT_EQ (child->getName(), c.name);
        EXPECT_EQ (child->getBounds(), c.bounds);
        EXPECT_EQ (child->isVisible(), c.visible);
    }
}

TEST (EditorLayout, ControlSettings)
{
    EditorRig rig;
    EXPECT_EQ (rig.editor.getTimerInterval(), TrakvelQx7215AudioProcessorEditor::kTimerIntervalMs);
    EXPECT_EQ (TrakvelQx7215AudioProcessorEditor::kTimerIntervalMs, 50);

    struct KnobCase { const char* name; bool returns; double home; double interval; };
    const KnobCase knobs[] = {
        { "inputVolKnob_", true, 0.5, 0.0 }, { "distortionKnob_", true, 0.5, 0.0 }, { "toneKnob_", true, 0.5, 0.0 },
        { "levelKnob_", true, 0.5, 0.0 }, { "dryWetKnob_", true, 1.0, 0.0 }, { "distortionTypeKnob_", false, 0.0, 0.25 },
    };

    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.name);
        auto* knob = rig.child<juce::Slider> (k.name);
        EXPECT_EQ (knob->isDoubleClickReturnEnabled(), k.returns);
        if (k.returns)
        {
            EXPECT_EQ (knob->getDoubleClickReturnValue(), k.home);
        }
        EXPECT_EQ (knob->getInterval(), k.interval);
        EXPECT_EQ (knob->getMinimum(), 0.0);
        EXPECT_EQ (knob->getMaximum(), 1.0);
    }

    for (const auto* name : { "oversampling1xButton_", "oversampling2xButton_", "oversampling4xButton_", "oversampling8xButton_" })
        EXPECT_EQ (rig.child<juce::Button> (name)->getRadioGroupId(), 40) << name;

    const auto areas = rig.child<OrvikaTrakvelKnob> ("distortionTypeKnob_")->getLabelAreas();
    const std::vector<R> expectedAreas { { 114, 0, 54, 11 }, { 114, 17, 43, 11 }, { 114, 35, 31, 11 }, { 114, 52, 40, 11 }, { 114, 70, 26, 11 } };
    EXPECT_EQ (areas, expectedAreas);

    EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&rig.editor.getLookAndFeel()), nullptr);
}

TEST (EditorControls, KnobDragsWriteTheirParameters)
{
    struct Case { const char* name; int parameter; };
    const Case cases[] = {
        { "inputVolKnob_", trakvel::kInputVol }, { "distortionKnob_", trakvel::kDistortion },
        { "toneKnob_", trakvel::kTone }, { "levelKnob_", trakvel::kLevel },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        const auto centre = rig.centreOf (c.name);
        rig.mouse.drag (centre, centre.translated (0, -50));   // 50 of 250 pixels upward
        EXPECT_NEAR (rig.processor.getParameter (c.parameter), 0.7f, 1.0e-6f);

        rig.mouse.drag (centre, centre.translated (0, 100));
        EXPECT_NEAR (rig.processor.getParameter (c.parameter), 0.3f, 1.0e-6f);
    }
}

TEST (EditorControls, DoubleClickReturnsKnobsToTheirHomePositions)
{
    struct Case { const char* name; int parameter; float home; };
    const Case cases[] = {
        { "inputVolKnob_", trakvel::kInputVol, 0.5f }, { "distortionKnob_", trakvel::kDistortion, 0.5f },
        { "toneKnob_", trakvel::kTone, 0.5f }, { "levelKnob_", trakvel::kLevel, 0.5f },
        { "dryWetKnob_", trakvel::kDryWet, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        const auto centre = rig.centreOf (c.name);
        rig.mouse.drag (centre, centre.translated (0, 150));
        ASSERT_NE (rig.processor.getParameter (c.parameter), c.home);
        rig.mouse.doubleClick (centre);
        EXPECT_EQ (rig.processor.getParameter (c.parameter), c.home);
    }
}

TEST (EditorControls, TypeCaptionsSelectTheModel)
{
    struct Case { juce::Point<int> caption; float value; };
    const Case cases[] = { { { 135, 308 }, 0.25f }, { { 135, 326 }, 0.5f }, { { 135, 343 }, 0.75f }, { { 135, 361 }, 1.0f }, { { 135, 291 }, 0.0f } };

    EditorRig rig;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.caption.toString());
        rig.mouse.click (c.caption);
        EXPECT_EQ (rig.processor.getParameter (trakvel::kDistortionType), c.value);
    }
}

TEST (EditorControls, FootswitchTogglesTheEffect)
{
    EditorRig rig;
    const auto footswitch = rig.centreOf ("bypassButton_");
    rig.mouse.click (footswitch);
    EXPECT_EQ (rig.processor.getParameter (trakvel::kOnBypass), 0.0f);
    EXPECT_FALSE (rig.child<juce::Button> ("bypassButton_")->getToggleState());
    rig.mouse.click (footswitch);
    EXPECT_EQ (rig.processor.getParameter (trakvel::kOnBypass), 1.0f);
}

TEST (EditorControls, OversamplingButtonsWriteStepValuesAndLightOneLed)
{
    struct Case { const char* name; float value; };
    const Case cases[] = {
        { "oversampling4xButton_", 0.6666667f }, { "oversampling2xButton_", 0.33333334f },
        { "oversampling8xButton_", 1.0f }, { "oversampling1xButton_", 0.0f },
    };
    const char* names[] = { "oversampling1xButton_", "oversampling2xButton_", "oversampling4xButton_", "oversampling8xButton_" };

    EditorRig rig;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.mouse.click (rig.centreOf (c.name));
        EXPECT_EQ (rig.processor.getParameter (trakvel::kOversampling), c.value);

        for (const auto* name : names)
            EXPECT_EQ (rig.child<juce::Button> (name)->getToggleState(), juce::String (name) == c.name) << name;
    }
}

TEST (EditorSlots, SwitchSelectsSlotBAndSwapsTheCopyCaption)
{
    EditorRig rig;
    auto* copyButton = rig.child<juce::Button> ("abCopyButton_");
    EXPECT_TRUE (sameImage (rendered (*copyButton), firstFrameOf ("abCopyImage", 2)));

    const auto distortion = rig.centreOf ("distortionKnob_");
    rig.mouse.drag (distortion, distortion.translated (0, -75));
    ASSERT_NEAR (rig.processor.getParameter (trakvel::kDistortion), 0.8f, 1.0e-6f);

    rig.mouse.click (rig.centreOf ("abButton_"));
    EXPECT_EQ (rig.processor.getActiveSlot(), 1);
    EXPECT_TRUE (sameImage (rendered (*copyButton), firstFrameOf ("baCopyImage", 2)));
    rig.ticks (1);
    EXPECT_EQ (rig.child<juce::Slider> ("distortionKnob_")->getValue(), 0.5);

    rig.mouse.click (rig.centreOf ("abButton_"));
    EXPECT_EQ (rig.processor.getActiveSlot(), 0);
    EXPECT_TRUE (sameImage (rendered (*copyButton), firstFrameOf ("abCopyImage", 2)));
    rig.ticks (1);
    EXPECT_NEAR (rig.child<juce::Slider> ("distortionKnob_")->getValue(), 0.8, 1.0e-6);
}

TEST (EditorSlots, CopyMakesTheOtherSlotEqualAndKeepsItsPresetName)
{
    EditorRig rig;
    rig.processor.selectSlot (1);
    rig.processor.setActivePresetPath ("Clean.oqxp");
    writePresetFile (rig.processor, "Clean.oqxp");
    rig.processor.selectSlot (0);
    rig.ticks (3);

    const auto tone = rig.centreOf ("toneKnob_");
    rig.mouse.drag (tone, tone.translated (0, 50));
    const auto toneA = rig.processor.getParameter (trakvel::kTone);

    rig.mouse.click (rig.centreOf ("abCopyButton_"));
    EXPECT_EQ (rig.processor.getActiveSlot(), 0);

    rig.mouse.click (rig.centreOf ("abButton_"));
    rig.ticks (3);
    EXPECT_EQ (rig.processor.getParameter (trakvel::kTone), toneA);
    EXPECT_EQ (rig.child<juce::Slider> ("toneKnob_")->getValue(), (double) toneA);
    EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->getText(), "Clean*"); // B now holds A's tone, not the file's
}

TEST (EditorRefresh, HostAutomationReachesTheControlsWithinThreeTicks)
{
    EditorRig rig;
    rig.ticks (3);
    rig.processor.setParameter (trakvel::kOversampling, 0.2f);
    rig.processor.setParameter (trakvel::kDistortionType, 0.3f);
    rig.processor.setParameter (trakvel::kOnBypass, 0.0f);
    rig.processor.setParameter (trakvel::kLevel, 0.9f);
    rig.processor.setParameter (trakvel::kDryWet, 0.25f);
    rig.ticks (3);

    EXPECT_TRUE (rig.child<juce::Button> ("oversampling2xButton_")->getToggleState());
    EXPECT_FALSE (rig.child<juce::Button> ("oversampling1xButton_")->getToggleState());
    EXPECT_EQ (rig.child<OrvikaTrakvelKnob> ("distortionTypeKnob_")->getValue(), 0.25);
    EXPECT_EQ (rig.child<OrvikaTrakvelKnob> ("distortionTypeKnob_")->getCurrentFrame(), 1);
    EXPECT_FALSE (rig.child<juce::Button> ("bypassButton_")->getToggleState());
    EXPECT_NEAR (rig.child<juce::Slider> ("levelKnob_")->getValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (rig.child<juce::Slider> ("dryWetKnob_")->getValue(), 0.25, 1.0e-6);

    rig.processor.setParameter (trakvel::kOversampling, 0.0f);
    rig.ticks (3);
    EXPECT_TRUE (rig.child<juce::Button> ("oversampling1xButton_")->getToggleState());
}

TEST (EditorRefresh, ProgramAndSlotChangesReachSwitchCaptionAndName)
{
    EditorRig rig;
    rig.ticks (3);
    rig.processor.selectSlot (1);
    rig.processor.setActivePresetPath ("Rock/Crunch.oqxp");
    writePresetFile (rig.processor, "Rock/Crunch.oqxp");
    rig.processor.slotChanged.store (true);
    rig.ticks (3);

    EXPECT_TRUE (rig.child<juce::Button> ("abButton_")->getToggleState());
    EXPECT_TRUE (sameImage (rendered (*rig.child ("abCopyButton_")), firstFrameOf ("baCopyImage", 2)));
    EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->getText(), "Crunch");
}

TEST (EditorRefresh, NewEditorShowsTheProcessorState)
{
    const trakvel::test::TemporaryHome home;
    TrakvelQx7215AudioProcessor processor;
    processor.setParameter (trakvel::kTone, 0.2f);
    processor.setParameter (trakvel::kOversampling, 1.0f);
    processor.selectSlot (1);
    writePresetFile (processor, "Init.oqxp");

    TrakvelQx7215AudioProcessorEditor editor (processor);

    for (int i = 0; i < 3; ++i)
        editor.timerCallback();

    using trakvel::test::findChild;
    EXPECT_NEAR (findChild<juce::Slider> (editor, "toneKnob_")->getValue(), 0.5, 1.0e-6); // slot B has its own tone
    EXPECT_TRUE (findChild<juce::Button> (editor, "oversampling1xButton_")->getToggleState());
    EXPECT_TRUE (findChild<juce::Button> (editor, "abButton_")->getToggleState());
    EXPECT_EQ (findChild<juce::Label> (editor, "presetMenu_")->getText(), "Init");

    processor.selectSlot (0);
    editor.timerCallback();
    EXPECT_NEAR (findChild<juce::Slider> (editor, "toneKnob_")->getValue(), 0.2, 1.0e-6);
    EXPECT_TRUE (findChild<juce::Button> (editor, "oversampling8xButton_")->getToggleState());
}

TEST (EditorAbout, ArtworkOpensThePanelWithTheVersionAndAPressClosesIt)
{
    EditorRig rig;
    auto* about = rig.child<OrvikaSplashScreen> ("aboutContainer_");
    rig.mouse.click ({ 60, 450 });
    ASSERT_TRUE (about->isVisible());
    EXPECT_TRUE (about->isCurrentlyModal());
    EXPECT_EQ (about->getVersionLabel().getText(), "1.0.6 (64bit)");
    EXPECT_EQ (about->getVersionLabel().getBounds(), R (150, 133, 100, 16));

    rig.mouse.click ({ 200, 140 }); // on the version text: the label takes the press
    EXPECT_TRUE (about->isVisible());

    rig.mouse.click ({ 2, 2 });     // the transparent margin still belongs to the panel
    EXPECT_FALSE (about->isVisible());
    EXPECT_FALSE (about->isCurrentlyModal());
}

TEST (EditorAbout, ShowingTwiceEntersTheModalStateOnce)
{
    EditorRig rig;
    const auto before = juce::ModalComponentManager::getInstance()->getNumModalComponents();
    auto* about = rig.child<OrvikaSplashScreen> ("aboutContainer_");
    about->showPanel();
    about->showPanel();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), before + 1);
    about->hidePanel();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), before);
}

TEST (EditorAbout, ControlsAreInertWhileThePanelIsShown)
{
    struct Case { const char* name; juce::Point<int> offset; };
    const Case cases[] = {
        { "bypassButton_", { 0, 0 } }, { "oversampling8xButton_", { 0, 0 } }, { "abButton_", { 0, 0 } },
        { "distortionKnob_", { 0, -60 } }, { "toneKnob_", { 0, -60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.child<OrvikaSplashScreen> ("aboutContainer_")->showPanel();
        auto* control = rig.child (c.name);
        EXPECT_TRUE (control->isCurrentlyBlockedByAnotherModalComponent());

        std::array<float, trakvel::kNumParameters> before {};
        for (int i = 0; i < trakvel::kNumParameters; ++i)
            before[(size_t) i] = rig.processor.getParameter (i);

        const auto at = control->getBounds().getCentre();
        rig.mouse.drag (at, at + c.offset);

        for (int i = 0; i < trakvel::kNumParameters; ++i)
            EXPECT_EQ (rig.processor.getParameter (i), before[(size_t) i]) << i;

        EXPECT_EQ (rig.processor.getActiveSlot(), 0);
        EXPECT_FALSE (rig.child ("aboutContainer_")->isVisible()); // the press landed on the panel
    }
}

TEST (EditorFileMenu, EntriesInOrderWithSeparators)
{
    const auto menu = TrakvelQx7215AudioProcessorEditor::createFileMenu (150);
    struct Entry { int id; juce::String text; bool separator; bool subMenu; };
    const Entry expected[] = {
        { 1, "Save Preset", false, false }, { 2, "Save Preset As...", false, false }, { 0, {}, true, false },
        { 3, "User Manual", false, false }, { 0, {}, true, false }, { 4, "Orvika Website", false, false },
        { 0, "Editor Size", false, true },
    };

    juce::PopupMenu::MenuItemIterator it (menu);
    for (const auto& e : expected)
    {
        ASSERT_TRUE (it.next());
        const auto& item = it.getItem();
        EXPECT_EQ (item.isSeparator, e.separator);
        EXPECT_EQ (item.itemID, e.id);
        EXPECT_EQ (item.text, e.text);
        EXPECT_EQ (item.subMenu != nullptr, e.subMenu) << e.text;
    }
    EXPECT_FALSE (it.next());
}

TEST (EditorFileMenu, EditorSizeSubMenuOffersThreeSizesAndTicksTheOneInUse)
{
    struct Entry { int id; juce::String text; };
    const Entry expected[] = {
        { TrakvelQx7215AudioProcessorEditor::kEditorSize100, "100%" },
        { TrakvelQx7215AudioProcessorEditor::kEditorSize150, "150%" },
        { TrakvelQx7215AudioProcessorEditor::kEditorSize200, "200%" },
    };

    for (const auto inUse : { 100, 150, 200 })
    {
        SCOPED_TRACE (inUse);
        const auto menu = TrakvelQx7215AudioProcessorEditor::createFileMenu (inUse);
        juce::PopupMenu::MenuItemIterator top (menu);
        const juce::PopupMenu* sizes = nullptr;

        while (top.next())
            if (top.getItem().text == "Editor Size")
                sizes = top.getItem().subMenu.get();

        ASSERT_NE (sizes, nullptr);
        juce::PopupMenu::MenuItemIterator it (*sizes);

        for (const auto& e : expected)
        {
            ASSERT_TRUE (it.next());
            EXPECT_EQ (it.getItem().itemID, e.id);
            EXPECT_EQ (it.getItem().text, e.text);
            EXPECT_EQ (it.getItem().isTicked, e.text == juce::String (inUse) + "%");
        }
        EXPECT_FALSE (it.next());
    }
}

TEST (EditorPresetName, LabelShowsTheActivePresetNameAfterAPresetChange)
{
    EditorRig rig;
    writePresetFile (rig.processor, "Init.oqxp");
    writePresetFile (rig.processor, "Leads/Screamer.oqxp");
    rig.ticks (3);
    EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->getText(), "Init");

    rig.processor.setActivePresetPath ("Leads" + juce::File::getSeparatorString() + "Screamer.oqxp");
    rig.processor.presetChanged.store (true);
    rig.processor.parametersChanged.store (true);
    rig.ticks (1);
    EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->getText(), "Screamer");
}
} // namespace
