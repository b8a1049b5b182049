#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#if defined(__linux__)
 #include <dlfcn.h>
#endif

#include "PresetUiRig.h"
#include "core/PresetLocations.h"
#include "presets/OrvikaTrakvelQX7215PresetMenu.h"

using namespace trakvel;
using namespace trakvel::test;

namespace
{
constexpr const char* kInsideXvfbVariable = "TRAKVEL_PRESET_MENU_WINDOW";

/** The desktop window that is not `own`: the popup menu once it is open. */
juce::Component* otherDesktopWindow (const juce::Component& own)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != &own && c->isShowing())
            return c;

    return nullptr;
}

/** A host answers X errors itself (the framework installs its handler only in applications); this
    one ignores them as hosts do, so a property the bare X server lacks does not end the process. */
void ignoreXErrorsLikeAHost()
{
#if defined(__linux__)
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
#endif
}

struct CountingListener : juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++count; }
    int count = 0;
};

/** The real popup: a press on the name in a window opens the menu of the folder tree, and
    choosing an entry with the keyboard makes it current and tells the editor. */
void clickTheNameAndChooseTheFirstEntry()
{
    const TemporaryHome home;
    TrakvelQx7215AudioProcessor processor;
    writePresetFile (processor, "Sub/Deep.oqxp");
    writePresetFile (processor, "Top.oqxp");

    PresetFiles files (processor, getPresetRootFolder());
    OrvikaTrakvelQX7215PresetMenu menu ("presetMenu_", files);
    CountingListener listener;
    menu.addListener (&listener);
    menu.setWildcard ("*.oqxp");
    menu.setCurrentPreset ("Top.oqxp");
    menu.setSize (192, 26);
    menu.addToDesktop (0);
    menu.setVisible (true);
    // The framework closes a popup at once when none of the process's windows has the focus, as
    // a host's window has it while the user clicks; a bare X server gives it to nobody. On Windows
    // the window must also be the active one, or the process is not the foreground one.
    menu.setWantsKeyboardFocus (true);
    menu.toFront (true);
    menu.grabKeyboardFocus();
    runMessageLoopFor (200);
    ASSERT_TRUE (menu.isShowing());

    ASSERT_TRUE (getPresetRootFolder().getChildFile ("Added.oqxp").replaceWithText (getPresetRootFolder().getChildFile ("Top.oqxp").loadFileAsString()));
    SimulatedMouse mouse (menu);
    mouse.click ({ 96, 13 });

    juce::Component* popup = nullptr;
    ASSERT_TRUE (runMessageLoopUntil ([&] { return (popup = otherDesktopWindow (menu)) != nullptr; }, std::chrono::seconds (5)));
    EXPECT_EQ (menu.getNumItems(), 3) << "the press rescans the folder tree";

    popup->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    popup->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    popup->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return listener.count > 0; }, std::chrono::seconds (5)));

    // The sub-menu "Sub" comes first; the second row is the first file of the root folder.
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (menu.getText(), menu.getItemName (menu.getCurrentItemId() - 1));
    EXPECT_EQ (juce::File (menu.getItemFile (menu.getCurrentItemId() - 1)).getParentDirectory(), getPresetRootFolder());
    menu.removeFromDesktop();
}

/** A folder with more presets than the screen holds: the menu stays on the screen in one
    scrolling column instead of spreading columns over it. */
void openAMenuOfFiveHundredPresets()
{
    const TemporaryHome home;
    TrakvelQx7215AudioProcessor processor;
    for (int i = 1; i <= 500; ++i)
        writePresetFile (processor, "Preset " + juce::String (i) + ".oqxp");

    PresetFiles files (processor, getPresetRootFolder());
    OrvikaTrakvelQX7215PresetMenu menu ("presetMenu_", files);
    menu.setWildcard ("*.oqxp");
    menu.setCurrentPreset ("Preset 1.oqxp");
    menu.setBounds (67, 3, 192, 26);
    menu.addToDesktop (0);
    menu.setVisible (true);
    menu.setWantsKeyboardFocus (true); // as above: a popup needs a focused, active window
    menu.toFront (true);
    menu.grabKeyboardFocus();
    runMessageLoopFor (200);
    ASSERT_TRUE (menu.isShowing());

    SimulatedMouse mouse (menu);
    mouse.click ({ 96, 13 });

    // Five hundred entries take a while to lay out on a busy machine; the wait ends as soon as
    // the menu is there.
    juce::Component* popup = nullptr;
    ASSERT_TRUE (runMessageLoopUntil ([&] { return (popup = otherDesktopWindow (menu)) != nullptr; }, std::chrono::seconds (30)));

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    EXPECT_TRUE (screen.contains (popup->getScreenBounds())) << popup->getScreenBounds().toString() << " on " << screen.toString();

    std::set<int> columns;
    for (auto* item : popup->getChildren())
        columns.insert (item->getX());
    EXPECT_EQ (columns.size(), 1u) << "entries in one column";
    EXPECT_GT (popup->getChildren().size(), 400) << "all 500 entries are in the menu";

    popup->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    runMessageLoopFor (100);
    menu.removeFromDesktop();
}

/** Popup menus need a real display: on Linux the test runs itself again on a private X server;
    the Windows tests all run on one display already. */
void runInsideXvfb (const juce::String& testName, void (*scenario)())
{
#if defined(__linux__)
    const bool onADisplay = std::getenv (kInsideXvfbVariable) != nullptr;
#else
    const bool onADisplay = true;
#endif
    if (onADisplay)
    {
        ignoreXErrorsLikeAHost();
        scenario();
        return;
    }

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray { "env", juce::String (kInsideXvfbVariable) + "=1", TRAKVEL_SOURCE_DIR "/tests/support/run-in-xvfb.sh", "640x480", self,
                                                "--gtest_filter=PresetMenuWindow." + testName },
                            juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (60000));
    EXPECT_EQ (run.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
}
} // namespace

TEST (PresetMenuWindow, ClickingTheNameOpensTheFolderMenuAndAChoiceLoads)
{
    runInsideXvfb ("ClickingTheNameOpensTheFolderMenuAndAChoiceLoads", clickTheNameAndChooseTheFirstEntry);
}

TEST (PresetMenuWindow, AFolderLargerThanTheScreenScrollsInOneColumnOnScreen)
{
    runInsideXvfb ("AFolderLargerThanTheScreenScrollsInOneColumnOnScreen", openAMenuOfFiveHundredPresets);
}
