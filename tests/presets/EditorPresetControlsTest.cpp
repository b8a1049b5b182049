#include <gtest/gtest.h>

#include "PresetUiRig.h"
#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "presets/OrvikaAlertComponent.h"
#include "presets/OrvikaTrakvelQX7215PresetMenu.h"

using namespace trakvel;
using namespace trakvel::test;

namespace
{
const juce::String sep = juce::File::getSeparatorString();

/** An editor over a preset tree of three presets whose tone values tell them apart. */
struct PresetTreeRig : EditorRig
{
    PresetTreeRig()
    {
        writeWithTone ("Sub/Low.oqxp", 0.125f);
        writeWithTone ("Mid.oqxp", 0.5f);
        writeWithTone ("High.oqxp", 0.875f);
        processor.setParameterNotifyingHost (kTone, 0.5f);
        processor.setActivePresetPath ("Mid.oqxp");
        processor.presetChanged.store (true);
        processor.parametersChanged.store (true);
        ticks (3);
    }

    void writeWithTone (const juce::String& path, float tone)
    {
        processor.setParameterNotifyingHost (kTone, tone);
        writePresetFile (processor, path);
    }

    OrvikaTrakvelQX7215PresetMenu& presetMenu() { return *child<OrvikaTrakvelQX7215PresetMenu> ("presetMenu_"); }
    OrvikaAlertComponent& alert() { return *child<OrvikaAlertComponent> ("alert_"); }

    /** The id of the entry for this preset path in the menu of the last rebuild. */
    int idOf (const juce::String& relativePath)
    {
        for (int i = 0; i < presetMenu().getNumItems(); ++i)
            if (presetMenu().getItemFile (i) == getPresetRootFolder().getChildFile (relativePath).getFullPathName())
                return i + 1;
        return 0;
    }
};
} // namespace

TEST (EditorPresets, ArrowsStepThroughTheTreeAndLoadEachPreset)
{
    PresetTreeRig rig;
    ASSERT_EQ (rig.presetMenu().getText(), "Mid");
    const auto mid = rig.idOf ("Mid.oqxp");
    ASSERT_GT (mid, 0);

    const auto stepTo = [&rig] (const char* button) { rig.mouse.click (rig.centreOf (button)); rig.ticks (3); };

    for (int step = 1; step <= 3; ++step)
    {
        stepTo ("presetIncButton_");
        const auto expectedId = (mid - 1 + step) % 3 + 1;
        const auto file = juce::File (rig.presetMenu().getItemFile (expectedId - 1));
        SCOPED_TRACE (file.getFileName());
        EXPECT_EQ (rig.presetMenu().getCurrentItemId(), expectedId);
        EXPECT_EQ (rig.processor.getActivePresetPath(), file.getRelativePathFrom (getPresetRootFolder()));
        EXPECT_FALSE (rig.processor.presetDiffersFromLive (patch::readPresetFile (file)));
        EXPECT_EQ (rig.presetMenu().getText(), file.getFileNameWithoutExtension());
        EXPECT_EQ (rig.processor.getProgramName (0), file.getFileNameWithoutExtension());
    }

    stepTo ("presetDecButton_");
    EXPECT_EQ (rig.presetMenu().getCurrentItemId(), (mid + 1) % 3 + 1);
}

TEST (EditorPresets, AMenuChoiceLoadsThePreset)
{
    PresetTreeRig rig;
    rig.presetMenu().handleMenuChoice (rig.idOf ("Sub/Low.oqxp"));
    rig.ticks (3);

    EXPECT_EQ (rig.processor.getActivePresetPath(), "Sub" + sep + "Low.oqxp");
    EXPECT_EQ (rig.processor.getParameter (kTone), 0.125f);
    EXPECT_NEAR (rig.child<juce::Slider> ("toneKnob_")->getValue(), 0.125, 1.0e-6);
    EXPECT_EQ (rig.presetMenu().getText(), "Low");
    EXPECT_FALSE (rig.alert().isVisible());
}

TEST (EditorPresets, MovingAKnobMarksTheNameAndMovingItBackKeepsTheMark)
{
    PresetTreeRig rig;
    const auto tone = rig.centreOf ("toneKnob_");
    rig.mouse.drag (tone, tone.translated (0, -30));
    rig.ticks (1);
    EXPECT_EQ (rig.presetMenu().getText(), "Mid*");

    rig.mouse.drag (tone, tone.translated (0, 30));
    rig.ticks (3);
    EXPECT_EQ (rig.presetMenu().getText(), "Mid*");
}

TEST (EditorPresets, APresetFromANewerVersionLoadsAndShowsTheAlert)
{
    PresetTreeRig rig;
    auto document = patch::readPresetFile (getPresetRootFolder().getChildFile ("High.oqxp"));
    ASSERT_NE (document, nullptr);
    document->getChildByName ("Properties")->setAttribute ("presetVersion", "1.1");
    ASSERT_TRUE (patch::writePresetFile (*document, getPresetRootFolder().getChildFile ("High.oqxp")));

    rig.presetMenu().handleMenuChoice (rig.idOf ("High.oqxp"));
    EXPECT_EQ (rig.processor.getParameter (kTone), 0.875f);
    ASSERT_TRUE (rig.alert().isVisible());
    EXPECT_TRUE (rig.alert().isCurrentlyModal());
    EXPECT_EQ (rig.alert().getIcon(), DialogIcon::warning);
    EXPECT_FALSE (findDescendant (rig.alert(), "CANCEL")->isVisible());
    EXPECT_EQ (rig.alert().getMessage(),
               "\"High.oqxp\"\nwas made using a newer version of Trakvel QX7215.\n"
               "To use this preset correctly, please install the newest version from: https://www.orvika.example.com/downloads");
}

TEST (EditorPresets, AMissingPresetFileLoadsNothingAndShowsNoAlert)
{
    PresetTreeRig rig;
    rig.presetMenu().handleMenuChoice (rig.idOf ("High.oqxp"));
    ASSERT_TRUE (getPresetRootFolder().getChildFile ("Sub/Low.oqxp").deleteFile());
    rig.presetMenu().handleMenuChoice (rig.idOf ("Sub/Low.oqxp"));
    rig.ticks (3);

    EXPECT_EQ (rig.processor.getParameter (kTone), 0.875f);
    EXPECT_EQ (rig.processor.getActivePresetPath(), "Sub" + sep + "Low.oqxp");
    EXPECT_EQ (rig.presetMenu().getText(), "Low*");
    EXPECT_FALSE (rig.alert().isVisible());
}

TEST (EditorPresets, TheSlotSwitchShowsThePresetOfTheOtherSlot)
{
    PresetTreeRig rig;
    rig.processor.selectSlot (1);
    rig.processor.setActivePresetPath ("High.oqxp");
    rig.processor.selectSlot (0);
    rig.ticks (3);

    rig.mouse.click (rig.centreOf ("abButton_"));
    rig.ticks (3);
    EXPECT_EQ (rig.presetMenu().getText(), "High*") << "slot B still holds the default tone, not the file's";

    rig.mouse.click (rig.centreOf ("abButton_"));
    rig.ticks (3);
    EXPECT_EQ (rig.presetMenu().getText(), "Mid");
}

TEST (EditorFileMenu, AMissingUserManualIsReportedWithItsPath)
{
    EditorRig rig;
    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kUserManual);

    auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
    ASSERT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "User manual on: \"" + getUserManualFile().getFullPathName() + "\" is not available.");
    EXPECT_EQ (alert.getIcon(), DialogIcon::error);
    EXPECT_EQ (findDescendant (alert, "OK")->getBounds(), juce::Rectangle<int> (97, 328, 132, 51));
    EXPECT_TRUE (getUserManualFile().isAChildOf (rig.home.home));

    rig.editor.handleFileMenuChoice (0);
    EXPECT_TRUE (alert.isVisible()) << "a dismissed menu does nothing";
}

TEST (EditorPresets, ArrowsWithoutPresetFilesChangeNoValueAndMarkTheName)
{
    EditorRig rig;
    rig.ticks (3);
    rig.processor.setParameterNotifyingHost (kLevel, 0.3f);
    rig.ticks (1);

    for (const auto* arrow : { "presetIncButton_", "presetDecButton_" })
    {
        SCOPED_TRACE (arrow);
        rig.mouse.click (rig.centreOf (arrow));
        rig.ticks (3);
        EXPECT_EQ (rig.processor.getParameter (kLevel), 0.3f);
        EXPECT_EQ (rig.processor.getActivePresetPath(), "Init.oqxp");
        EXPECT_EQ (rig.child<juce::Label> ("presetMenu_")->getText(), "Init*");
    }
}
