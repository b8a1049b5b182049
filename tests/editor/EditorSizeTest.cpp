#include <gtest/gtest.h>

#include "EditorRig.h"
#include "editor/EditorSize.h"
#include "widgets/SkinPictures.h"
#include "support/TemporaryHome.h"

namespace
{
using namespace trakvel;
using trakvel::test::EditorRig;
using trakvel::test::TemporaryHome;

float transformScaleOf (const juce::Component& c) { return std::sqrt (std::abs (c.getTransform().getDeterminant())); }

/** The scale an editor opens at with this size and host scale on the machine's main screen (no
    limit where the tests run without one). */
float expectedScale (int percent, float hostScale = 1.0f)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto screen = display != nullptr ? display->userArea : juce::Rectangle<int>();
    return hostScale * fitEditorSizeToScreen (percent, hostScale, { 325, 500 }, screen);
}

TEST (EditorSize, SettingsFileLiesInTheUsersConfigurationFolder)
{
    TemporaryHome home;
    EXPECT_EQ (getEditorSettingsFile(), home.applicationData().getChildFile ("Orvika").getChildFile ("TrakvelQX7215.settings"));
}

TEST (EditorSize, StoredSizeIsReadBackAndKeptPerUser)
{
    TemporaryHome home;
    EXPECT_EQ (loadEditorSizePercent(), 100); // nothing stored yet

    for (const auto percent : kEditorSizePercents)
    {
        ASSERT_TRUE (saveEditorSizePercent (percent));
        EXPECT_EQ (loadEditorSizePercent(), percent);
    }

    // Another user (another home folder) has a settings file of their own.
    {
        TemporaryHome otherUser;
        EXPECT_EQ (loadEditorSizePercent(), 100);
    }
}

TEST (EditorSize, SizeNotOnOfferIsRefusedAndTheFileKept)
{
    TemporaryHome home;
    ASSERT_TRUE (saveEditorSizePercent (150));
    const auto before = getEditorSettingsFile().loadFileAsString();

    for (const auto percent : { 0, 99, 125, 300, -200 })
    {
        SCOPED_TRACE (percent);
        EXPECT_FALSE (saveEditorSizePercent (percent));
        EXPECT_EQ (getEditorSettingsFile().loadFileAsString(), before);
        EXPECT_EQ (loadEditorSizePercent(), 150);
    }
}

TEST (EditorSize, FileThatCannotBeWrittenReportsFailure)
{
    TemporaryHome home;
    // A plain file where the settings folder belongs.
    ASSERT_TRUE (home.applicationData().getChildFile ("Orvika").create().wasOk());
    EXPECT_FALSE (saveEditorSizePercent (200));
    EXPECT_EQ (loadEditorSizePercent(), 100);
}

TEST (EditorSize, DamagedOrForeignSettingsGiveTheDefaultSize)
{
    struct Case { const char* contents; int expected; };
    const Case cases[] = {
        { R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="editorSizePercent" val="200"/></PROPERTIES>)", 200 },
        { R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="editorSizePercent" val="175"/></PROPERTIES>)", 100 },
        { R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="editorSizePercent" val="200px"/></PROPERTIES>)", 100 },
        { R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="editorSizePercent" val=""/></PROPERTIES>)", 100 },
        { R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="somethingElse" val="200"/></PROPERTIES>)", 100 },
        { "<PROPERTIES><VALUE name=", 100 },
        { "", 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.contents);
        TemporaryHome home;
        ASSERT_TRUE (getEditorSettingsFile().create().wasOk());
        ASSERT_TRUE (getEditorSettingsFile().replaceWithText (c.contents));
        EXPECT_EQ (loadEditorSizePercent(), c.expected);
    }
}

TEST (EditorSize, UserSizeIsLimitedToTheScreenButNeverBelowTheHostScale)
{
    const juce::Rectangle<int> skin { 325, 500 };
    struct Case { int percent; float hostScale; juce::Rectangle<int> screen; float expected; };
    const Case cases[] = {
        { 100, 1.0f, { 1920, 1080 }, 1.0f },
        { 150, 1.0f, { 1920, 1080 }, 1.5f },
        { 200, 1.0f, { 1920, 1080 }, 2.0f },
        { 200, 1.0f, { 1920, 900 }, 1.8f },   // 500 x 1.8 = 900 pixels high
        { 200, 1.5f, { 3840, 2160 }, 2.0f },  // 3 x 500 = 1500 fits
        { 200, 2.0f, { 3840, 1600 }, 1.6f },  // 500 x 2 x 1.6 = 1600
        { 150, 1.0f, { 390, 800 }, 1.2f },    // the width limits: 325 x 1.2 = 390
        { 200, 1.0f, { 300, 400 }, 1.0f },    // too small even at 100 %: the host's scale stays
        { 200, 1.0f, {}, 2.0f },              // no screen known
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.percent) + "% host " + juce::String (c.hostScale) + " screen " + c.screen.toString());
        EXPECT_NEAR (fitEditorSizeToScreen (c.percent, c.hostScale, skin, c.screen), c.expected, 1.0e-4f);
    }
}

TEST (EditorSize, NewEditorOpensAtTheStoredSizeWithTheSharpPictures)
{
    struct Case { int stored; int pictureScale; };
    const Case cases[] = { { 100, 1 }, { 150, 2 }, { 200, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        TemporaryHome home;
        ASSERT_TRUE (saveEditorSizePercent (c.stored));
        TrakvelQx7215AudioProcessor processor;
        TrakvelQx7215AudioProcessorEditor editor (processor);

        // The layout stays in skin pixels; the whole editor is enlarged.
        EXPECT_EQ (editor.getLocalBounds(), juce::Rectangle<int> (325, 500));
        EXPECT_NEAR (transformScaleOf (editor), expectedScale (c.stored), 1.0e-4f);
        EXPECT_EQ (editor.getEditorSizePercent(), c.stored);
        EXPECT_EQ (editor.getPictureScale(), c.pictureScale);
    }
}

TEST (EditorSize, HostScaleIsMultipliedByTheUsersSize)
{
    TemporaryHome home;
    ASSERT_TRUE (saveEditorSizePercent (150));
    TrakvelQx7215AudioProcessor processor;
    TrakvelQx7215AudioProcessorEditor editor (processor);

    editor.setScaleFactor (1.25f);
    EXPECT_NEAR (transformScaleOf (editor), expectedScale (150, 1.25f), 1.0e-4f);
    EXPECT_EQ (editor.getPictureScale(), kSharpPictureScale);
}

TEST (EditorSize, ChoosingASizeStoresItAndResizesTheEditor)
{
    EditorRig rig;
    EXPECT_EQ (rig.editor.getPictureScale(), kStandardPictureScale);

    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kEditorSize200);
    EXPECT_EQ (loadEditorSizePercent(), 200);
    EXPECT_NEAR (transformScaleOf (rig.editor), expectedScale (200), 1.0e-4f);
    EXPECT_EQ (rig.editor.getPictureScale(), kSharpPictureScale);
    EXPECT_EQ (rig.editor.getLocalBounds(), juce::Rectangle<int> (325, 500));

    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kEditorSize100);
    EXPECT_EQ (loadEditorSizePercent(), 100);
    EXPECT_NEAR (transformScaleOf (rig.editor), 1.0f, 1.0e-4f);
    EXPECT_EQ (rig.editor.getPictureScale(), kStandardPictureScale);
}

TEST (EditorSize, SizeThatCannotBeStoredIsReportedAndNotTaken)
{
    EditorRig rig;
    ASSERT_TRUE (rig.home.applicationData().getChildFile ("Orvika").create().wasOk());

    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kEditorSize200);
    EXPECT_NEAR (transformScaleOf (rig.editor), 1.0f, 1.0e-4f);
    EXPECT_EQ (rig.editor.getEditorSizePercent(), 100);

    auto* alert = rig.child<OrvikaAlertComponent> ("alert_");
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (alert->isVisible());
    EXPECT_TRUE (alert->getMessage().contains ("could not be stored")) << alert->getMessage();
}

TEST (EditorSize, PaintAtAnotherDeviceScaleSwapsThePictureSetOnTheNextTick)
{
    EditorRig rig;
    ASSERT_EQ (rig.editor.getPictureScale(), kStandardPictureScale);

    // A screen or host that scales the window itself: the paint reveals the device scale.
    rig.editor.createComponentSnapshot (rig.editor.getLocalBounds(), true, 2.0f);
    EXPECT_EQ (rig.editor.getPictureScale(), kStandardPictureScale); // nothing decoded while painting
    rig.ticks (1);
    EXPECT_EQ (rig.editor.getPictureScale(), kSharpPictureScale);

    rig.editor.createComponentSnapshot (rig.editor.getLocalBounds(), true, 1.0f);
    rig.ticks (1);
    EXPECT_EQ (rig.editor.getPictureScale(), kStandardPictureScale);
}
} // namespace
