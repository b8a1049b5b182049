#include <gtest/gtest.h>

#include "PresetUiRig.h"
#include "core/PresetLocations.h"
#include "widgets/SkinPictures.h"
#include "presets/OrvikaAlertComponent.h"
#include "presets/OrvikaFileBrowser.h"
#include "presets/OrvikaNewFolderComponent.h"
#include "presets/OrvikaTrakvelQX7215PresetBrowser.h"
#include "presets/SystemFonts.h"

using namespace trakvel;
using namespace trakvel::test;
using R = juce::Rectangle<int>;

namespace
{
/** The editor with its save browser opened through the FILE menu's "Save Preset As...". */
struct BrowserRig : EditorRig
{
    BrowserRig()
    {
        editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
        dispatchPendingMessages();
    }

    OrvikaTrakvelQX7215PresetBrowser& browser() { return *child<OrvikaTrakvelQX7215PresetBrowser> ("savePresetBrowser_"); }
    OrvikaNewFolderComponent& newFolderPanel() { return *findDescendant<OrvikaNewFolderComponent> (browser(), "newFolderComponent_"); }
    juce::TextEditor& nameBox() { return *findDescendant<juce::TextEditor> (newFolderPanel(), "textEditor_"); }
    OrvikaAlertComponent& newFolderAlert() { return *findDescendant<OrvikaAlertComponent> (newFolderPanel(), "alertComponent_"); }

    void clickIn (juce::Component& panel, const juce::String& buttonName)
    {
        auto* button = findDescendant (panel, buttonName);
        ASSERT_NE (button, nullptr);
        mouse.click (centreInEditor (editor, *button));
    }

    void openNewFolderPanel() { clickIn (browser(), "New Folder"); }
};
} // namespace

TEST (AlertPanel, ButtonLayoutsAndIconsFollowTheButtonCountAndIcon)
{
    struct Case { int buttons; DialogIcon icon; R first; bool secondVisible; };
    const Case cases[] {
        { 1, DialogIcon::error, { 97, 328, 132, 51 }, false },
        { 2, DialogIcon::warning, { 16, 328, 132, 51 }, true },
        { 1, DialogIcon::success, { 97, 328, 132, 51 }, false },
        { 2, DialogIcon::error, { 16, 328, 132, 51 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.buttons) + " buttons, icon " + juce::String ((int) c.icon));
        EditorRig rig;
        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        alert.setMessage ("Message");
        alert.show (c.buttons, c.icon);

        EXPECT_TRUE (alert.isVisible());
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (alert.getIcon(), c.icon);
        const auto expectedIcon = loadDialogIconPicture (c.icon);
        EXPECT_EQ (alert.getIconImage().getBounds(), expectedIcon.getBounds());
        EXPECT_EQ (alert.getIconPosition(), juce::Point<int> (162 - expectedIcon.getWidth() / 2, 12));
        EXPECT_EQ (findDescendant (alert, "OK")->getBounds(), c.first);
        EXPECT_EQ (findDescendant (alert, "CANCEL")->isVisible(), c.secondVisible);
        if (c.secondVisible)
        {
            EXPECT_EQ (findDescendant (alert, "CANCEL")->getBounds(), R (179, 328, 132, 51));
        }
        EXPECT_EQ (findDescendant (alert, "titleText_")->getBounds(), R (32, 150, 260, 200));
        EXPECT_EQ (alert.getMessage(), "Message");
    }
}

TEST (AlertPanel, AtTheSharpSetTheIconIsSharpAndKeepsItsPlaceInSkinPixels)
{
    EditorRig rig;
    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kEditorSize200);
    ASSERT_EQ (rig.editor.getPictureScale(), kSharpPictureScale);
    auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
    alert.show (1, DialogIcon::error);

    const auto standardIcon = loadDialogIconPicture (DialogIcon::error);
    EXPECT_EQ (pictureScaleOf (alert.getIconImage()), kSharpPictureScale);
    EXPECT_EQ (alert.getIconImage().getBounds(), standardIcon.getBounds() * 2);
    EXPECT_EQ (alert.getIconPosition(), juce::Point<int> (162 - standardIcon.getWidth() / 2, 12));
    EXPECT_EQ (alert.getBounds(), rig.editor.getLocalBounds());

    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kEditorSize100);
    EXPECT_EQ (pictureScaleOf (alert.getIconImage()), kStandardPictureScale);
}

TEST (AlertPanel, OtherButtonCountsAreIgnored)
{
    for (const auto count : { 0, 3, -1 })
    {
        EditorRig rig;
        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        alert.show (count, DialogIcon::error);
        EXPECT_FALSE (alert.isVisible()) << count;
        EXPECT_FALSE (alert.isCurrentlyModal()) << count;
        EXPECT_EQ (alert.getIcon(), DialogIcon::warning) << count;
    }
}

TEST (AlertPanel, EitherButtonClosesItAndTheEditorReactsAgain)
{
    for (const auto* button : { "OK", "CANCEL" })
    {
        SCOPED_TRACE (button);
        EditorRig rig;
        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        alert.show (2, DialogIcon::warning);
        EXPECT_TRUE (rig.child ("bypassButton_")->isCurrentlyBlockedByAnotherModalComponent());

        rig.mouse.click (centreInEditor (rig.editor, *findDescendant (alert, button)));
        EXPECT_FALSE (alert.isVisible());
        EXPECT_FALSE (alert.isCurrentlyModal());
        EXPECT_FALSE (rig.child ("bypassButton_")->isCurrentlyBlockedByAnotherModalComponent());
    }
}

TEST (FileBrowserPanel, BrowserTypesSelectTheFrameworkFlags)
{
    using Type = OrvikaFileBrowser::BrowserType;
    struct Case { Type type; int flags; };
    const Case cases[] { { Type::openFile, 5 }, { Type::openFiles, 21 }, { Type::openFilesOrFolders, 29 },
                         { Type::chooseFolder, 9 }, { Type::saveFile, 134 } };

    for (const auto& c : cases)
        EXPECT_EQ (OrvikaFileBrowser::flagsForType (c.type), c.flags) << (int) c.type;

    const TemporaryHome home;
    const OrvikaFileBrowser anyFile ("anyFile", home.home, "", Type::openFile, DialogTitle::none, DialogButton::ok);
    EXPECT_EQ (anyFile.getWildcard(), "*");

    const OrvikaFileBrowser open ("open", home.home, "*.oqxp", Type::openFile, DialogTitle::none, DialogButton::ok);
    EXPECT_EQ (open.getWildcard(), "*.oqxp");
    EXPECT_EQ (findDescendant (const_cast<OrvikaFileBrowser&> (open), "OK")->getBounds(), R (179, 357, 132, 51));
    EXPECT_EQ (findDescendant (const_cast<OrvikaFileBrowser&> (open), "CANCEL")->getBounds(), R (179, 407, 132, 51));
    EXPECT_EQ (findNamedBelow (const_cast<OrvikaFileBrowser&> (open), "New Folder"), nullptr);
}

TEST (FileBrowserPanel, SaveIsDimmedAndInertWithAnEmptyName)
{
    BrowserRig rig;
    auto& browser = rig.browser();
    ASSERT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.isCurrentlyModal());
    EXPECT_EQ (findDescendant (browser, "titleText_")->getBounds(), R (0, 5, 325, 50));
    auto& save = *findDescendant<juce::Button> (browser, "OK");
    EXPECT_TRUE (isDimmedAndDisabled (save));
    EXPECT_TRUE (isFullyActive (*findDescendant (browser, "New Folder")));

    rig.clickIn (browser, "OK");
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (getPresetRootFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    typeInto (*fileNameBoxOf (browser.getBrowser()), "Crunch");
    waitForButtonTimer();
    EXPECT_TRUE (isFullyActive (save));
}

TEST (FileBrowserPanel, ReturnInTheNameBoxActsAsTheActionButton)
{
    BrowserRig rig;
    auto& nameBox = *fileNameBoxOf (rig.browser().getBrowser());
    typeInto (nameBox, "Doubled");
    waitForButtonTimer();
    pressKey (nameBox, juce::KeyPress::returnKey);

    EXPECT_TRUE (getPresetRootFolder().getChildFile ("Doubled.oqxp").existsAsFile());
    EXPECT_FALSE (rig.browser().isVisible());
}

TEST (FileBrowserPanel, CancelClosesWithoutWriting)
{
    BrowserRig rig;
    typeInto (*fileNameBoxOf (rig.browser().getBrowser()), "Unsaved");
    rig.clickIn (rig.browser(), "CANCEL");
    EXPECT_FALSE (rig.browser().isVisible());
    EXPECT_FALSE (rig.browser().isCurrentlyModal());
    EXPECT_FALSE (getPresetRootFolder().getChildFile ("Unsaved.oqxp").exists());
}

TEST (NewFolderPanel, NamesAreMadeLegalBeforeTheFolderIsCreated)
{
    struct Case { const char* typed; const char* created; };
    const Case cases[] { { "a/b:c", "abc" }, { "Rock \"live\"", "Rock live" }, { "Lead?*<>|", "Lead" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        BrowserRig rig;
        rig.openNewFolderPanel();
        ASSERT_TRUE (rig.newFolderPanel().isVisible());
        EXPECT_TRUE (rig.newFolderPanel().isCurrentlyModal());
        EXPECT_FALSE (rig.browser().isCurrentlyModal());

        typeInto (rig.nameBox(), c.typed);
        waitForButtonTimer();
        rig.clickIn (rig.newFolderPanel(), "OK");

        EXPECT_TRUE (getPresetRootFolder().getChildFile (c.created).isDirectory());
        EXPECT_FALSE (rig.newFolderPanel().isVisible());
        EXPECT_TRUE (rig.browser().isCurrentlyModal());
    }
}

// Preset folders move between machines: a name Windows cannot store is refused on every
// platform, after the conversion has dropped the reserved characters.
TEST (NewFolderPanel, NamesWindowsCannotStoreAreRefusedAndNothingIsCreated)
{
    const char* const names[] { "con", "Nul.txt", "LPT1", "Rock.", "Rock ", "Live\x01", "..", "a:.", "COM3 " };

    for (const auto* typed : names)
    {
        SCOPED_TRACE (typed);
        BrowserRig rig;
        rig.openNewFolderPanel();
        rig.nameBox().setText (typed);
        waitForButtonTimer();
        rig.clickIn (rig.newFolderPanel(), "OK");

        auto& alert = rig.newFolderAlert();
        ASSERT_TRUE (alert.isVisible());
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (alert.getMessage(), "Windows can't store this name! Try different name.");
        EXPECT_EQ (alert.getIcon(), DialogIcon::warning);
        EXPECT_EQ (getPresetRootFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

        rig.clickIn (alert, "OK");
        EXPECT_TRUE (rig.newFolderPanel().isCurrentlyModal()) << "the panel stays open for another name";
    }
}

TEST (NewFolderPanel, ANameStartingWithATildeIsAFolderInTheShownFolder)
{
    BrowserRig rig;
    rig.openNewFolderPanel();
    typeInto (rig.nameBox(), "~Lead");
    waitForButtonTimer();
    rig.clickIn (rig.newFolderPanel(), "OK");

    // (Not with getChildFile, which would take "~Lead" for the home folder of a user "Lead".)
    const auto root = getPresetRootFolder();
    EXPECT_TRUE (juce::File (root.getFullPathName() + juce::File::getSeparatorString() + "~Lead").isDirectory());
    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_FALSE (rig.newFolderPanel().isVisible());
}

TEST (NewFolderPanel, OkIsDimmedUntilANameIsTypedAndAnIllegalOnlyNameIsIgnored)
{
    BrowserRig rig;
    rig.openNewFolderPanel();
    auto& ok = *findDescendant (rig.newFolderPanel(), "OK");
    EXPECT_TRUE (isDimmedAndDisabled (ok));

    typeInto (rig.nameBox(), "::");
    waitForButtonTimer();
    EXPECT_TRUE (isFullyActive (ok));
    rig.clickIn (rig.newFolderPanel(), "OK");
    EXPECT_TRUE (rig.newFolderPanel().isVisible());
    EXPECT_EQ (getPresetRootFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (NewFolderPanel, EnterActsAsOkAndEscapeAsCancel)
{
    BrowserRig rig;
    rig.openNewFolderPanel();
    typeInto (rig.nameBox(), "Keys");
    waitForButtonTimer();
    pressKey (rig.nameBox(), juce::KeyPress::returnKey);
    EXPECT_TRUE (getPresetRootFolder().getChildFile ("Keys").isDirectory());
    EXPECT_FALSE (rig.newFolderPanel().isVisible());

    rig.openNewFolderPanel();
    EXPECT_EQ (rig.nameBox().getText(), "") << "the name box starts empty";
    typeInto (rig.nameBox(), "Escaped");
    pressKey (rig.nameBox(), juce::KeyPress::escapeKey);
    EXPECT_FALSE (getPresetRootFolder().getChildFile ("Escaped").exists());
    EXPECT_FALSE (rig.newFolderPanel().isVisible());
    EXPECT_TRUE (rig.browser().isCurrentlyModal());
}

TEST (NewFolderPanel, AnExistingNameIsReportedAndThePanelStaysOpen)
{
    BrowserRig rig;
    ASSERT_TRUE (getPresetRootFolder().getChildFile ("Taken").createDirectory());
    rig.openNewFolderPanel();
    typeInto (rig.nameBox(), "Taken");
    waitForButtonTimer();
    rig.clickIn (rig.newFolderPanel(), "OK");

    auto& alert = rig.newFolderAlert();
    ASSERT_TRUE (alert.isVisible());
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_FALSE (rig.newFolderPanel().isCurrentlyModal());
    EXPECT_EQ (alert.getMessage(), "The folder name already exist! Try different name.");
    EXPECT_EQ (alert.getIcon(), DialogIcon::warning);
    EXPECT_FALSE (findDescendant (alert, "CANCEL")->isVisible());

    rig.clickIn (alert, "OK");
    EXPECT_FALSE (alert.isVisible());
    EXPECT_TRUE (rig.newFolderPanel().isVisible());
    EXPECT_TRUE (rig.newFolderPanel().isCurrentlyModal());
}

TEST (NewFolderPanel, AFailedCreationIsReported)
{
    BrowserRig rig;
    rig.openNewFolderPanel();

    // The folder shown in the browser is replaced by a file meanwhile, so nothing can be made in it.
    const auto root = getPresetRootFolder();
    ASSERT_TRUE (root.deleteRecursively());
    ASSERT_TRUE (root.replaceWithText ("in the way"));

    typeInto (rig.nameBox(), "Blocked");
    waitForButtonTimer();
    rig.clickIn (rig.newFolderPanel(), "OK");

    EXPECT_TRUE (rig.newFolderAlert().isVisible());
    EXPECT_EQ (rig.newFolderAlert().getMessage(), "Couldn't create the folder! Try different name.");
    EXPECT_TRUE (rig.newFolderPanel().isVisible());
}

TEST (FileBrowserPanel, TheFileLabelIsLightGreyOnTheDarkPanel)
{
    BrowserRig rig;
    auto& framework = rig.browser().getBrowser();
    juce::Label* fileLabel = nullptr;
    for (auto* c : framework.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c); label != nullptr && label->getText() == "file:")
            fileLabel = label;
    ASSERT_NE (fileLabel, nullptr);
    EXPECT_EQ (fileLabel->findColour (juce::Label::textColourId), juce::Colour (211, 211, 211));

    // What the user sees: the brightest pixel of the label's text is the light grey.
    const auto area = rig.editor.getLocalArea (fileLabel, fileLabel->getLocalBounds());
    const auto snapshot = rig.editor.createComponentSnapshot (area, true, 1.0f);
    float brightest = 0.0f;
    for (int y = 0; y < snapshot.getHeight(); ++y)
        for (int x = 0; x < snapshot.getWidth(); ++x)
            brightest = std::max (brightest, snapshot.getPixelAt (x, y).getBrightness());
    EXPECT_GT (brightest, 0.7f);
}

TEST (FileBrowserPanel, ANameInAnotherScriptGetsAFontThatHasIt)
{
    BrowserRig rig;
    auto& framework = rig.browser().getBrowser();
    auto& box = *fileNameBoxOf (framework);
    const auto plainFont = box.getFont();
    const auto cjkFont = systemTypefaceWithGlyph (0x4e2d);

    framework.setFileName (juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87 Lead"));
    dispatchPendingMessages();
    if (cjkFont != nullptr)
        EXPECT_EQ (box.getFont().getTypefacePtr(), cjkFont) << box.getFont().getTypefaceName();
    else
        EXPECT_EQ (box.getFont(), plainFont) << "no font on this machine has the characters";
    EXPECT_EQ (box.getFont().getHeight(), plainFont.getHeight());

    framework.setFileName ("Lead");
    dispatchPendingMessages();
    EXPECT_EQ (box.getFont(), plainFont);
}
