#include <gtest/gtest.h>

#include <memory>

#include "PresetUiRig.h"
#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "core/PresetPathReading.h"
#include "presets/OrvikaTrakvelQX7215OverwriteComponent.h"
#include "presets/OrvikaTrakvelQX7215PresetBrowser.h"
#include "presets/OrvikaTrakvelQX7215PresetMenu.h"
#include "support/FileSystemFaults.h"
#include "support/FolderListing.h"

using namespace trakvel;
using namespace trakvel::test;

namespace
{
const juce::String sep = juce::File::getSeparatorString();

struct SaveRig : EditorRig
{
    SaveRig() { ticks (3); }

    OrvikaTrakvelQX7215PresetBrowser& browser() { return *child<OrvikaTrakvelQX7215PresetBrowser> ("savePresetBrowser_"); }
    OrvikaTrakvelQX7215OverwriteComponent& overwrite() { return *child<OrvikaTrakvelQX7215OverwriteComponent> ("overwritePresetComponent_"); }
    OrvikaTrakvelQX7215OverwriteComponent& browserQuestion() { return *findDescendant<OrvikaTrakvelQX7215OverwriteComponent> (browser(), "overwriteComponent_"); }
    OrvikaTrakvelQX7215PresetMenu& presetMenu() { return *child<OrvikaTrakvelQX7215PresetMenu> ("presetMenu_"); }

    void choose (int item)
    {
        editor.handleFileMenuChoice (item);
        dispatchPendingMessages();
    }

    void clickIn (juce::Component& panel, const juce::String& buttonName)
    {
        auto* button = findDescendant (panel, buttonName);
        ASSERT_NE (button, nullptr);
        mouse.click (centreInEditor (editor, *button));
    }

    /** Types a name into the open save browser and presses SAVE once the browser's button timer
        has made it active (on a loaded machine that can take longer than one timer period). */
    void saveAs (const juce::String& name)
    {
        typeInto (*fileNameBoxOf (browser().getBrowser()), name);
        auto* ok = findDescendant (browser(), "OK");
        ASSERT_NE (ok, nullptr);
        ASSERT_TRUE (runMessageLoopUntil ([ok] { return isFullyActive (*ok); }, std::chrono::seconds (5)));
        clickIn (browser(), "OK");
    }

    /** Moves the tone knob away from its preset value, the way a user would. */
    void turnTone()
    {
        const auto tone = centreOf ("toneKnob_");
        mouse.drag (tone, tone.translated (0, -40));
    }

    bool fileMatchesLive (const juce::File& file) { return ! processor.presetDiffersFromLive (patch::readPresetFile (file)); }

    juce::File root = getPresetRootFolder();
};
} // namespace

TEST (SavePreset, WithoutAFileOpensTheSaveBrowserAndCreatesTheRoot)
{
    SaveRig rig;
    ASSERT_EQ (rig.processor.getActivePresetPath(), "Init.oqxp");
    ASSERT_FALSE (rig.root.exists());

    rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
    EXPECT_TRUE (rig.root.isDirectory());
    EXPECT_TRUE (rig.browser().isVisible());
    EXPECT_TRUE (rig.browser().isCurrentlyModal());
    EXPECT_FALSE (rig.overwrite().isVisible());
    EXPECT_EQ (rig.browser().getBrowser().getRoot(), rig.root);
}

TEST (SavePreset, WithAFileAsksBeforeOverwritingIt)
{
    for (const auto confirm : { true, false })
    {
        SCOPED_TRACE (confirm ? "OK" : "CANCEL");
        SaveRig rig;
        rig.processor.setActivePresetPath ("Leads" + sep + "Screamer.oqxp");
        writePresetFile (rig.processor, "Leads/Screamer.oqxp");
        const auto file = rig.root.getChildFile ("Leads/Screamer.oqxp");
        rig.turnTone();
        rig.ticks (1); // the editor takes the turn in, as its timer does long before a user can save

        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
        auto& question = rig.overwrite();
        ASSERT_TRUE (question.isVisible());
        EXPECT_TRUE (question.isCurrentlyModal());
        EXPECT_FALSE (rig.browser().isVisible());
        EXPECT_EQ (question.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Leads" + sep + "Screamer.oqxp\"");
        EXPECT_EQ (question.getTarget(), file.getFullPathName());
        EXPECT_EQ (question.getIcon(), DialogIcon::warning);
        EXPECT_TRUE (findDescendant (question, "CANCEL")->isVisible());

        rig.clickIn (question, confirm ? "OK" : "CANCEL");
        EXPECT_FALSE (question.isVisible());
        EXPECT_EQ (rig.fileMatchesLive (file), confirm);
        EXPECT_EQ (rig.processor.getActivePresetPath(), "Leads" + sep + "Screamer.oqxp");
        if (confirm)
        {
            EXPECT_EQ (rig.presetMenu().getText(), "Screamer");
        }
    }
}

TEST (SavePreset, ADeletedFileOpensTheBrowserInsteadOfTheQuestion)
{
    SaveRig rig;
    rig.processor.setActivePresetPath ("Gone.oqxp");
    writePresetFile (rig.processor, "Gone.oqxp");
    ASSERT_TRUE (rig.root.getChildFile ("Gone.oqxp").deleteFile());

    rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
    EXPECT_TRUE (rig.browser().isVisible());
    EXPECT_FALSE (rig.overwrite().isVisible());
}

// The active preset path comes from the host's project. A path leading out of the preset root,
// by "..", as a full path or through a link, must never be offered for overwriting.
TEST (SavePreset, PathsLeadingOutOfTheRootOpenTheBrowserAndLeaveTheFileAlone)
{
    if (! canMakeSymbolicLinks())
        GTEST_SKIP() << "this process may not make symbolic links";

    SaveRig rig;
    const auto victim = rig.home.home.getChildFile (".bashrc");
    ASSERT_TRUE (victim.replaceWithText ("keep me"));
    ensurePresetRootFolder();
    const auto link = rig.root.getChildFile ("Linked.oqxp");
    ASSERT_TRUE (victim.createSymbolicLink (link, true));
    const auto linkedFolder = rig.root.getChildFile ("Outside");
    ASSERT_TRUE (rig.home.home.createSymbolicLink (linkedFolder, true));

    // Climbing out with ".." names no file at all; the others name the file, which lies outside.
    struct Case
    {
        juce::String path;
        bool namesTheFile;
    };

    const Case cases[] {
        { victim.getRelativePathFrom (rig.root), false },
        { victim.getRelativePathFrom (rig.root).replace ("/", "\\"), false },
        { "Sub" + sep + ".." + sep + victim.getRelativePathFrom (rig.root), false },
        { victim.getFullPathName(), true },
        { "Linked.oqxp", true },
        { "Outside" + sep + ".bashrc", true },
    };

    for (const auto& [path, namesTheFile] : cases)
    {
        SCOPED_TRACE (path);
        rig.processor.setActivePresetPath (path);
        ASSERT_EQ (resolvePresetPath (path).existsAsFile(), namesTheFile);

        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
        EXPECT_FALSE (rig.overwrite().isVisible());
        EXPECT_TRUE (rig.browser().isVisible());
        rig.clickIn (rig.browser(), "CANCEL");
        EXPECT_EQ (victim.loadFileAsString(), "keep me");
    }
}

// A project saved on the other platform holds the other separator; it names the same preset.
TEST (SavePreset, APathWithEitherSeparatorIsOfferedForOverwriting)
{
    for (const auto* path : { "Leads/Screamer.oqxp", "Leads\\Screamer.oqxp" })
    {
        SCOPED_TRACE (path);
        SaveRig rig;
        writePresetFile (rig.processor, "Leads/Screamer.oqxp");
        rig.processor.setActivePresetPath (path);

        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
        ASSERT_TRUE (rig.overwrite().isVisible());
        EXPECT_EQ (rig.overwrite().getTarget(), rig.root.getChildFile ("Leads/Screamer.oqxp").getFullPathName());
        EXPECT_EQ (rig.overwrite().getMessage(), OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage ("Leads" + sep + "Screamer.oqxp"));
    }
}

TEST (SavePreset, AFullPathInsideTheRootIsStillOfferedForOverwriting)
{
    SaveRig rig;
    writePresetFile (rig.processor, "Mine.oqxp");
    rig.processor.setActivePresetPath (rig.root.getChildFile ("Mine.oqxp").getFullPathName());

    rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
    EXPECT_TRUE (rig.overwrite().isVisible());
    EXPECT_EQ (rig.overwrite().getMessage(), OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage ("Mine.oqxp"));
}

TEST (SavePresetAs, ANewNameIsWrittenAndBecomesTheActivePreset)
{
    SaveRig rig;
    rig.processor.selectSlot (1);
    rig.ticks (3);
    rig.turnTone();
    rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
    rig.saveAs ("Crunch");

    const auto file = rig.root.getChildFile ("Crunch.oqxp");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (rig.fileMatchesLive (file));
    EXPECT_EQ (rig.processor.getActivePresetPath(), "Crunch.oqxp");
    EXPECT_EQ (rig.processor.getPresetPath (0), "Init.oqxp");
    EXPECT_EQ (rig.processor.getProgramName (rig.processor.getCurrentProgram()), "Crunch");
    EXPECT_FALSE (rig.browser().isVisible());
    EXPECT_FALSE (rig.browser().isCurrentlyModal());
    EXPECT_EQ (rig.presetMenu().getText(), "Crunch");
}

TEST (SavePresetAs, NamesInSubFoldersAndTheUpperCaseExtension)
{
    struct Case { const char* typed; const char* written; const char* presetPath; };
    const Case cases[] {
        { "Loud.OQXP", "Loud.OQXP.oqxp", "Loud.OQXP.oqxp" },
        { "Soft.oqxp", "Soft.oqxp", "Soft.oqxp" },
        { "Rock/Riff", "Rock/Riff.oqxp", "Rock/Riff.oqxp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        SaveRig rig;
        ensurePresetRootFolder();
        ASSERT_TRUE (rig.root.getChildFile ("Rock").createDirectory());
        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
        auto& nameBox = *fileNameBoxOf (rig.browser().getBrowser());
        typeInto (nameBox, c.typed);
        waitForButtonTimer();
        rig.clickIn (rig.browser(), "OK");

        EXPECT_TRUE (rig.root.getChildFile (c.written).existsAsFile());
        EXPECT_EQ (rig.processor.getActivePresetPath(), juce::String (c.presetPath).replaceCharacter ('/', sep[0]));
    }
}

// Preset folders move between machines, so a name Windows cannot store is refused on every
// platform. A typed text that leaves the root (on Windows a drive or "..\\") keeps SAVE dimmed
// instead; a backslash separates folders on Windows only. The table says what each platform does.
TEST (SavePresetAs, NamesWindowsCannotStoreAreRefusedWithAMessage)
{
    enum class Outcome
    {
        written,
        refused,
        dimmed
    };

    struct Case
    {
        const char* typed;
        Outcome onWindows;
        Outcome onLinux;
        const char* written;
    };

    const Case cases[] {
        { "con", Outcome::refused, Outcome::refused, nullptr },
        { "Aux.oqxp", Outcome::refused, Outcome::refused, nullptr },
        { "Nul.txt", Outcome::refused, Outcome::refused, nullptr },
        { "Lead.", Outcome::refused, Outcome::refused, nullptr },
        { "Lead ", Outcome::refused, Outcome::refused, nullptr },
        { "a|b", Outcome::refused, Outcome::refused, nullptr },
        { "Why?", Outcome::refused, Outcome::refused, nullptr },
        { ".oqxp", Outcome::refused, Outcome::refused, nullptr },
        { "Rock/nul", Outcome::refused, Outcome::refused, nullptr },
        { "Rock/Riff.", Outcome::refused, Outcome::refused, nullptr },
        { "Rock\\Riff", Outcome::written, Outcome::refused, "Rock/Riff.oqxp" },
        { "a:b", Outcome::dimmed, Outcome::refused, nullptr },
        { "C:\\Escape", Outcome::dimmed, Outcome::refused, nullptr },
        { "..\\Escape", Outcome::dimmed, Outcome::refused, nullptr },
        { "../Escape", Outcome::dimmed, Outcome::dimmed, nullptr },
        { "Console", Outcome::written, Outcome::written, "Console.oqxp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto outcome = thisPlatformsPathRules() == PathRules::windows ? c.onWindows : c.onLinux;
        SaveRig rig;
        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
        typeInto (*fileNameBoxOf (rig.browser().getBrowser()), c.typed);
        waitForButtonTimer();
        auto& save = *findDescendant (rig.browser(), "OK");
        EXPECT_EQ (isDimmedAndDisabled (save), outcome == Outcome::dimmed);
        rig.clickIn (rig.browser(), "OK");

        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        EXPECT_EQ (alert.isVisible(), outcome == Outcome::refused);
        EXPECT_EQ (rig.browser().isVisible(), outcome != Outcome::written);

        if (outcome == Outcome::written)
        {
            EXPECT_EQ (filesBelow (rig.root).size(), juce::String (c.written).contains ("/") ? 2 : 1);
            EXPECT_TRUE (rig.root.getChildFile (c.written).existsAsFile());
            continue;
        }

        EXPECT_EQ (filesBelow (rig.root), juce::StringArray()) << "nothing is created";
        EXPECT_FALSE (rig.root.getParentDirectory().getChildFile ("Escape.oqxp").exists());
        EXPECT_EQ (rig.processor.getActivePresetPath(), "Init.oqxp");

        if (outcome == Outcome::refused)
        {
            EXPECT_TRUE (alert.isCurrentlyModal());
            EXPECT_EQ (alert.getMessage(), "Windows can't store this name! Try different name.");
            EXPECT_EQ (alert.getIcon(), DialogIcon::warning);
            rig.clickIn (alert, "OK");
            EXPECT_TRUE (rig.browser().isCurrentlyModal()) << "the browser stays open for another name";
        }
    }
}

TEST (SavePresetAs, AnExistingNameAsksInsideTheBrowser)
{
    for (const auto confirm : { false, true })
    {
        SCOPED_TRACE (confirm ? "OK" : "CANCEL");
        SaveRig rig;
        writePresetFile (rig.processor, "Crunch.oqxp");
        const auto file = rig.root.getChildFile ("Crunch.oqxp");
        rig.turnTone();

        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
        rig.saveAs ("Crunch");
        auto& question = rig.browserQuestion();
        ASSERT_TRUE (question.isVisible());
        EXPECT_TRUE (question.isCurrentlyModal());
        EXPECT_FALSE (rig.browser().isCurrentlyModal());
        EXPECT_EQ (question.getMessage(), OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage ("Crunch.oqxp"));

        rig.clickIn (question, confirm ? "OK" : "CANCEL");
        EXPECT_FALSE (question.isVisible());
        EXPECT_EQ (rig.fileMatchesLive (file), confirm);
        EXPECT_EQ (rig.browser().isVisible(), ! confirm);
        EXPECT_EQ (rig.browser().isCurrentlyModal(), ! confirm);
        EXPECT_EQ (rig.processor.getActivePresetPath(), confirm ? "Crunch.oqxp" : "Init.oqxp");
    }
}

TEST (SavePresetAs, FoldersOutsideTheRootDimSaveAndNewFolder)
{
    SaveRig rig;
    rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
    auto& save = *findDescendant (rig.browser(), "OK");
    auto& newFolder = *findDescendant (rig.browser(), "New Folder");
    EXPECT_TRUE (isFullyActive (newFolder));

    struct Case { const char* name; juce::File folder; bool inside; };
    const Case cases[] {
        { "the home folder", rig.home.home, false },
        { "a sibling whose name starts like the root", rig.root.getSiblingFile ("TrakvelQX7215 old"), false },
        { "a sub-folder of the root", rig.root.getChildFile ("Rock"), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (c.folder.createDirectory());
        rig.browser().getBrowser().setRoot (c.folder);
        typeInto (*fileNameBoxOf (rig.browser().getBrowser()), "Escape");
        waitForButtonTimer();
        EXPECT_EQ (isDimmedAndDisabled (save), ! c.inside);
        EXPECT_EQ (isDimmedAndDisabled (newFolder), ! c.inside);

        rig.clickIn (rig.browser(), "OK");
        EXPECT_EQ (c.folder.getChildFile ("Escape.oqxp").existsAsFile(), c.inside);
        if (c.inside)
            break;
        fileNameBoxOf (rig.browser().getBrowser())->clear();
    }
}

namespace
{
enum class Fault
{
    parentIsAFile,
    nameTooLong,
    readOnlyDisk,
    fullDisk
};

/** Sets up a fault below the preset root for the life of the object and names the file that the
    typed name then tries to write. */
struct SaveFault
{
    SaveFault (Fault f, const juce::File& root) : fault (f)
    {
        ensurePresetRootFolder();

        switch (fault)
        {
            case Fault::parentIsAFile:
                root.getChildFile ("Blocker").replaceWithText ("not a folder");
                typed = "Blocker/Lead";
                break;
            case Fault::nameTooLong:
                typed = juce::String::repeatedString ("n", 300);
                break;
            case Fault::readOnlyDisk:
                readOnly = std::make_unique<ReadOnlyMount> (root);
                typed = "Lead";
                break;
            case Fault::fullDisk:
                full = std::make_unique<FullDiskMount> (root.getChildFile ("Full"));
                typed = "Full/Lead";
                break;
        }

        target = root.getChildFile (typed + ".oqxp");
    }

    bool canBeMade() const
    {
        return (readOnly == nullptr || readOnly->isActive()) && (full == nullptr || full->isActive());
    }

    Fault fault;
    juce::String typed;
    juce::File target;
    std::unique_ptr<ReadOnlyMount> readOnly;
    std::unique_ptr<FullDiskMount> full;
};
} // namespace

TEST (SavePresetAs, AFailedWriteSaysWhyAndChangesNothing)
{
    struct Case { const char* name; Fault fault; const char* reason; };
    const Case cases[] {
        { "a folder in the path is a file", Fault::parentIsAFile, "not a directory" },
        { "a name over the file system's limit", Fault::nameTooLong, "file name too long" },
        { "a read-only disk", Fault::readOnlyDisk, "read-only file system" },
        { "a full disk", Fault::fullDisk, "no space left on device" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SaveRig rig;
        rig.turnTone();
        rig.ticks (1);
        ASSERT_EQ (rig.presetMenu().getText(), "Init*");
        SaveFault fault (c.fault, rig.root);

        // The cases that need mounting come last: a machine that does not allow it skips them.
        if (! fault.canBeMade())
            GTEST_SKIP() << "this machine does not allow mounting";

        const auto before = filesBelow (rig.root);
        rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
        rig.saveAs (fault.typed);

        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        ASSERT_TRUE (alert.isVisible());
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (alert.getIcon(), DialogIcon::error);
        EXPECT_TRUE (endsWithReason (alert.getMessage(), "The preset could not be saved as \"" + fault.target.getFullPathName() + "\": ", c.reason))
            << alert.getMessage();
        EXPECT_EQ (filesBelow (rig.root), before) << "no file and no partial file is left";
        EXPECT_EQ (rig.processor.getActivePresetPath(), "Init.oqxp");
        EXPECT_EQ (rig.presetMenu().getText(), "Init*");
        EXPECT_TRUE (rig.presetMenu().isModified());

        rig.clickIn (alert, "OK");
        EXPECT_FALSE (alert.isVisible());
        EXPECT_TRUE (rig.browser().isVisible()) << "the browser stays open for another name";
        EXPECT_TRUE (rig.browser().isCurrentlyModal());
    }
}

TEST (SavePreset, AFailedOverwriteSaysWhyAndKeepsTheFile)
{
    struct Case { const char* name; bool insideTheBrowser; };
    const Case cases[] { { "Save Preset", false }, { "Save Preset As... an existing name", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SaveRig rig;
        writePresetFile (rig.processor, "Lead.oqxp");
        const auto file = rig.root.getChildFile ("Lead.oqxp");
        const auto oldText = file.loadFileAsString();
        rig.processor.setActivePresetPath ("Lead.oqxp");
        rig.processor.presetChanged.store (true);
        rig.ticks (3);
        rig.turnTone();
        rig.ticks (1);
        ASSERT_EQ (rig.presetMenu().getText(), "Lead*");

        const ReadOnlyMount readOnly (rig.root);
        if (! readOnly.isActive())
            GTEST_SKIP() << "this machine does not allow mounting";

        if (c.insideTheBrowser)
        {
            rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
            rig.saveAs ("Lead");
            rig.clickIn (rig.browserQuestion(), "OK");
        }
        else
        {
            rig.choose (TrakvelQx7215AudioProcessorEditor::kSavePreset);
            rig.clickIn (rig.overwrite(), "OK");
        }

        auto& alert = *rig.child<OrvikaAlertComponent> ("alert_");
        ASSERT_TRUE (alert.isVisible());
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (alert.getMessage(), "The preset could not be saved as \"" + file.getFullPathName() + "\": read-only file system.");
        EXPECT_EQ (file.loadFileAsString(), oldText);
        EXPECT_EQ (rig.presetMenu().getText(), "Lead*");
        EXPECT_EQ (rig.processor.getActivePresetPath(), "Lead.oqxp");

        rig.clickIn (alert, "OK");
        EXPECT_EQ (rig.browser().isCurrentlyModal(), c.insideTheBrowser);
    }
}
