#include <gtest/gtest.h>

#include "PresetUiRig.h"
#include "support/FileSystemFaults.h"
#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "presets/OrvikaTrakvelQX7215PresetMenu.h"

using namespace trakvel;
using namespace trakvel::test;

namespace
{
const juce::String sep = juce::File::getSeparatorString();

/** A preset menu over a preset root folder inside a temporary home, with the processor whose
    preset files it reads and writes and a listener that counts the menu's notifications. */
struct MenuRig : juce::Label::Listener
{
    MenuRig()
    {
        root.createDirectory();
        menu.setWildcard ("*.oqxp");
        menu.addListener (this);
    }

    void labelTextChanged (juce::Label*) override { ++notifications; }

    void write (const juce::String& relativePath) { writePresetFile (processor, relativePath); }

    juce::StringArray entryTexts (const juce::PopupMenu& popup) const
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
            texts.add (it.getItem().text + (it.getItem().subMenu != nullptr ? juce::String (" >") : juce::String()));
        return texts;
    }

    TemporaryHome home;
    juce::File root = getPresetRootFolder();
    TrakvelQx7215AudioProcessor processor;
    PresetFiles files { processor, root };
    OrvikaTrakvelQX7215PresetMenu menu { "presetMenu_", files };
    int notifications = 0;
};
} // namespace

TEST (PresetMenu, SubFoldersGetIdsBeforeTheFilesOfTheirParent)
{
    MenuRig rig;
    rig.write ("A.oqxp");
    rig.write ("Sub/B.oqxp");
    rig.menu.setCurrentPreset ("A.oqxp");

    ASSERT_EQ (rig.menu.getNumItems(), 2);
    EXPECT_EQ (rig.menu.getNextItemId(), 3);
    EXPECT_EQ (rig.menu.getItemFile (0), rig.root.getChildFile ("Sub/B.oqxp").getFullPathName());
    EXPECT_EQ (rig.menu.getItemName (0), "B");
    EXPECT_EQ (rig.menu.getItemFile (1), rig.root.getChildFile ("A.oqxp").getFullPathName());
    EXPECT_EQ (rig.menu.getItemName (1), "A");
    EXPECT_EQ (rig.menu.getItemFile (2), juce::String());
    EXPECT_EQ (rig.menu.getCurrentItemId(), 2);

    const auto root = rig.menu.getRootMenu();
    EXPECT_EQ (rig.entryTexts (root), juce::StringArray ("Sub >", "A.oqxp"));

    juce::PopupMenu::MenuItemIterator it (root);
    ASSERT_TRUE (it.next());
    ASSERT_NE (it.getItem().subMenu, nullptr);
    EXPECT_EQ (rig.entryTexts (*it.getItem().subMenu), juce::StringArray ("B.oqxp"));
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, 2);
    EXPECT_TRUE (it.getItem().isTicked);
    EXPECT_EQ (rig.menu.getText(), "A");
}

TEST (PresetMenu, OtherFilesAreHiddenAndEmptySubFoldersShown)
{
    MenuRig rig;
    rig.write ("Lead.oqxp");
    ASSERT_TRUE (rig.root.getChildFile ("notes.txt").replaceWithText ("not a preset"));
    ASSERT_TRUE (rig.root.getChildFile ("Lead.oqxp.bak").replaceWithText ("old"));
    ASSERT_TRUE (rig.root.getChildFile ("Empty").createDirectory());
    rig.menu.setCurrentPreset ("Lead.oqxp");

    EXPECT_EQ (rig.menu.getNumItems(), 1);
    EXPECT_EQ (rig.entryTexts (rig.menu.getRootMenu()), juce::StringArray ("Empty >", "Lead.oqxp"));
    const auto rootMenu = rig.menu.getRootMenu();
    juce::PopupMenu::MenuItemIterator it (rootMenu);
    ASSERT_TRUE (it.next());
    ASSERT_NE (it.getItem().subMenu, nullptr);
    EXPECT_EQ (it.getItem().subMenu->getNumItems(), 0);
}

TEST (PresetMenu, StepsWrapAroundInIdOrder)
{
    MenuRig rig;
    rig.write ("Sub/One.oqxp");
    rig.write ("Sub/Two.oqxp");
    rig.write ("Three.oqxp");
    rig.menu.setCurrentPreset ("Missing.oqxp");
    ASSERT_EQ (rig.menu.getNumItems(), 3);
    ASSERT_EQ (rig.menu.getCurrentItemId(), 0);

    struct Case { const char* name; int from; bool forward; int expected; };
    const Case cases[] {
        { "next from no entry", 0, true, 1 },
        { "previous from no entry", 0, false, 3 },
        { "next inside", 1, true, 2 },
        { "next from the last", 3, true, 1 },
        { "previous inside", 3, false, 2 },
        { "previous from the first", 1, false, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.menu.setCurrentPreset ("Missing.oqxp");
        if (c.from > 0)
            rig.menu.selectItem (c.from);

        if (c.forward)
            rig.menu.nextPreset();
        else
            rig.menu.previousPreset();

        EXPECT_EQ (rig.menu.getCurrentItemId(), c.expected);
        EXPECT_EQ (rig.menu.getText(), rig.menu.getItemName (c.expected - 1));
        EXPECT_EQ (rig.menu.getCurrentPresetPath(), rig.root.getChildFile (rig.menu.getItemFile (c.expected - 1)).getRelativePathFrom (rig.root));
        EXPECT_FALSE (rig.menu.isModified());
        EXPECT_EQ (rig.notifications, 0);
    }
}

TEST (PresetMenu, StepsChangeNothingWithoutEntries)
{
    MenuRig rig;
    rig.menu.setCurrentPreset ("Init.oqxp");
    rig.menu.nextPreset();
    rig.menu.previousPreset();
    rig.menu.selectItem (1);
    EXPECT_EQ (rig.menu.getCurrentItemId(), 0);
    EXPECT_EQ (rig.menu.getText(), "Init*");
    EXPECT_EQ (rig.menu.getCurrentPresetPath(), "Init.oqxp");
}

TEST (PresetMenu, ModifiedMarkIsAddedOnceAndClearedByAFoundPreset)
{
    MenuRig rig;
    rig.write ("Rock/Crunch.oqxp");

    rig.menu.setCurrentPreset ("Rock/Gone.oqxp");
    EXPECT_EQ (rig.menu.getText(), "Gone*");
    EXPECT_TRUE (rig.menu.isModified());
    rig.menu.markModified();
    EXPECT_EQ (rig.menu.getText(), "Gone*");

    rig.menu.setCurrentPreset ("Rock/Crunch.oqxp");
    EXPECT_EQ (rig.menu.getText(), "Crunch");
    EXPECT_FALSE (rig.menu.isModified());

    rig.menu.markModified();
    rig.menu.markModified();
    EXPECT_EQ (rig.menu.getText(), "Crunch*");

    rig.menu.selectItem (1);
    EXPECT_EQ (rig.menu.getText(), "Crunch");
    EXPECT_FALSE (rig.menu.isModified());
}

TEST (PresetMenu, CheckModifiedComparesTheFileWithTheLiveValues)
{
    MenuRig rig;
    rig.write ("Clean.oqxp");
    rig.menu.setCurrentPreset ("Clean.oqxp");

    rig.menu.checkModified();
    EXPECT_EQ (rig.menu.getText(), "Clean");

    rig.processor.setParameterNotifyingHost (kTone, 0.501f);
    rig.menu.checkModified();
    EXPECT_EQ (rig.menu.getText(), "Clean*");

    ASSERT_TRUE (rig.root.getChildFile ("Clean.oqxp").deleteFile());
    rig.menu.setCurrentPreset ("Clean.oqxp");
    rig.menu.setModified (false);
    rig.menu.setText ("Clean", juce::dontSendNotification);
    rig.menu.checkModified(); // a missing file marks nothing
    EXPECT_EQ (rig.menu.getText(), "Clean");
}

TEST (PresetMenu, ChoosingAgainReloadsOnlyWhenSomethingChanged)
{
    MenuRig rig;
    rig.write ("X.oqxp");
    rig.write ("Y.oqxp");
    rig.menu.setCurrentPreset ("X.oqxp");
    const auto x = rig.menu.getCurrentItemId();
    const auto y = 3 - x;

    rig.menu.handleMenuChoice (x);
    EXPECT_EQ (rig.notifications, 1) << "a first choice loads";

    rig.menu.handleMenuChoice (x);
    EXPECT_EQ (rig.notifications, 1) << "the unchanged last choice does nothing";

    rig.menu.markModified();
    rig.menu.handleMenuChoice (x);
    EXPECT_EQ (rig.notifications, 2) << "the last choice shown with * reloads";
    EXPECT_EQ (rig.menu.getText(), "X");
    EXPECT_FALSE (rig.menu.isModified());

    rig.menu.selectItem (y);
    EXPECT_EQ (rig.notifications, 2) << "the arrows tell no listener";
    rig.menu.handleMenuChoice (x);
    EXPECT_EQ (rig.notifications, 3) << "X after stepping to Y loads X";

    rig.menu.selectItem (y);
    rig.menu.handleMenuChoice (y);
    EXPECT_EQ (rig.notifications, 4) << "the current preset reached by an arrow differs from the last choice";

    rig.menu.handleMenuChoice (0);
    rig.menu.handleMenuChoice (-1);
    EXPECT_EQ (rig.notifications, 4) << "a dismissed menu changes nothing";
    EXPECT_EQ (rig.menu.getText(), "Y");
}

TEST (PresetMenu, PathsTakeThePlatformSeparator)
{
    MenuRig rig;
    rig.write ("Rock/Crunch.oqxp");

    for (const auto* given : { "Rock/Crunch.oqxp", "Rock\\Crunch.oqxp" })
    {
        SCOPED_TRACE (given);
        rig.menu.setCurrentPreset (given);
        EXPECT_EQ (rig.menu.getCurrentPresetPath(), "Rock" + sep + "Crunch.oqxp");
        EXPECT_EQ (rig.menu.getText(), "Crunch");
    }

    rig.menu.setRootFolder (rig.root.getFullPathName().replaceCharacter ('/', '\\'));
    EXPECT_EQ (rig.menu.getRootFolder(), rig.root.getFullPathName());
}

TEST (PresetMenu, SaveWritesThePresetAndMakesItCurrent)
{
    MenuRig rig;
    rig.processor.setParameterNotifyingHost (kLevel, 0.125f);

    rig.menu.savePreset ("New/Deep/Fuzz.oqxp");
    const auto file = rig.root.getChildFile ("New/Deep/Fuzz.oqxp");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_FALSE (rig.processor.presetDiffersFromLive (patch::readPresetFile (file)));
    EXPECT_EQ (rig.menu.getCurrentPresetPath(), "New" + sep + "Deep" + sep + "Fuzz.oqxp");
    EXPECT_EQ (rig.menu.getText(), "Fuzz");

    rig.menu.savePreset (rig.root.getChildFile ("Full.oqxp").getFullPathName());
    EXPECT_TRUE (rig.root.getChildFile ("Full.oqxp").existsAsFile());
    EXPECT_EQ (rig.menu.getCurrentPresetPath(), "Full.oqxp");
    EXPECT_EQ (rig.notifications, 0);
}

TEST (PresetMenu, LinkedFoldersLeadingBackIntoTheTreeAreLeftOut)
{
    if (! canMakeSymbolicLinks())
        GTEST_SKIP() << "this process may not make symbolic links";

    MenuRig rig;
    rig.write ("A.oqxp");
    ASSERT_TRUE (rig.root.createSymbolicLink (rig.root.getChildFile ("Loop"), true));
    ASSERT_TRUE (rig.home.home.createSymbolicLink (rig.root.getChildFile ("Home"), true));

    rig.menu.setCurrentPreset ("A.oqxp");
    EXPECT_EQ (rig.menu.getNumItems(), 1);
    EXPECT_EQ (rig.menu.getText(), "A");
    EXPECT_FALSE (rig.entryTexts (rig.menu.getRootMenu()).contains ("Loop >"));
    EXPECT_TRUE (rig.entryTexts (rig.menu.getRootMenu()).contains ("Home >"));
}

TEST (PresetMenu, FoldersAndFilesAreListedInNameOrderAndTheArrowsFollowIt)
{
    MenuRig rig;
    for (const auto* path : { "Zed", "Lead 10", "lead 2", "Sub 10/Z", "Amp", "crunch 20", "b Sub/X", "Bass 1", "Lead",
                              "bass 01b", "A Sub/Y", "Crunch 3", "Sub 9/W", "Lead 1" })
        rig.write (juce::String (path) + ".oqxp");

    rig.menu.setCurrentPreset ("A Sub/Y.oqxp");

    const juce::StringArray rootEntries { "A Sub >", "b Sub >", "Sub 9 >", "Sub 10 >", "Amp.oqxp", "Bass 1.oqxp",
                                          "bass 01b.oqxp", "Crunch 3.oqxp", "crunch 20.oqxp", "Lead.oqxp", "Lead 1.oqxp",
                                          "lead 2.oqxp", "Lead 10.oqxp", "Zed.oqxp" };
    EXPECT_EQ (rig.entryTexts (rig.menu.getRootMenu()), rootEntries);

    const juce::StringArray stepOrder { "Y", "X", "W", "Z", "Amp", "Bass 1", "bass 01b", "Crunch 3", "crunch 20",
                                        "Lead", "Lead 1", "lead 2", "Lead 10", "Zed", "Y" };
    juce::StringArray forwards { rig.menu.getText() };
    for (int i = 1; i < stepOrder.size(); ++i)
    {
        rig.menu.nextPreset();
        forwards.add (rig.menu.getText());
    }
    EXPECT_EQ (forwards, stepOrder);

    rig.menu.previousPreset();
    EXPECT_EQ (rig.menu.getText(), "Zed");
}

TEST (PresetMenu, AFailedSaveKeepsTheCurrentPresetAndItsMark)
{
    MenuRig rig;
    rig.write ("A.oqxp");
    rig.menu.setCurrentPreset ("A.oqxp");
    rig.menu.markModified();
    ASSERT_TRUE (rig.root.getChildFile ("Blocker").replaceWithText ("a file"));

    const auto result = rig.menu.savePreset ("Blocker/B.oqxp");
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(),
               "The preset could not be saved as \"" + rig.root.getChildFile ("Blocker/B.oqxp").getFullPathName() + "\": not a directory.");
    EXPECT_EQ (rig.menu.getCurrentPresetPath(), "A.oqxp");
    EXPECT_EQ (rig.menu.getText(), "A*");
    EXPECT_TRUE (rig.menu.isModified());
    EXPECT_EQ (rig.notifications, 0);
}
