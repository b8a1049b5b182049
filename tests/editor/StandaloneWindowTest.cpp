#include <gtest/gtest.h>

#include "support/ImageComparison.h"
#include "editor/EditorSize.h"
#include "support/TemporaryHome.h"

namespace
{
using namespace trakvel::test;

constexpr int kWindowWaitTenths = 300;      // up to 30 s for the window to appear
constexpr int kScreenshots = 3;             // taken 1, 3 and 6 s after it appeared
constexpr int kChannelTolerance = 12;
constexpr double kAllowedFractionBeyondTolerance = 0.01;

/** The Windows build's Standalone app, when the environment names it (scripts/test-windows.sh
    does): then it is checked too, run under Wine. */
juce::String windowsStandalone() { return juce::SystemStats::getEnvironmentVariable ("TRAKVEL_WINDOWS_STANDALONE_EXE", {}); }

/** Runs the Standalone app (the Linux one, or the Windows one under Wine) on a private X server of
    this size (tests/support/run-in-xvfb.sh, with the home folder given, so only the settings in it
    apply), waits until its window is mapped and takes screenshots of the whole screen while it
    settles (a slow machine may still be painting at the first one). */
std::vector<juce::Image> screenshotsOfStandalone (const juce::File& workFolder, int screenWidth, int screenHeight, bool underWine)
{
    // The program and its one argument (the Windows app, for Wine's runner); Wine keeps its
    // prefix where it was made, whatever the home folder.
    const juce::String program = underWine ? TRAKVEL_SOURCE_DIR "/scripts/wine-run.sh" : TRAKVEL_STANDALONE_EXE;
    const juce::String argument = underWine ? windowsStandalone() : juce::String();
    const auto wine = juce::SystemStats::getEnvironmentVariable ("TRAKVEL_WINEPREFIX", juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                                                                           .getChildFile (".cache/trakvel-wine").getFullPathName());
    const auto script = workFolder.getChildFile ("run.sh");
    script.replaceWithText ("#!/bin/sh\n"
                            "export TRAKVEL_WINEPREFIX=\"" + wine + "\"\n"
                            "export HOME=\"" + workFolder.getFullPathName() + "\"\n"
                            "exec \"" TRAKVEL_SOURCE_DIR "/tests/support/run-in-xvfb.sh\" " + juce::String (screenWidth) + "x" + juce::String (screenHeight) + " "
                            "sh -c '\"$0\" ${2:+\"$2\"} & app=$!; "
                            "for i in $(seq " + juce::String (kWindowWaitTenths) + "); do xwininfo -root -tree | grep -q \"Trakvel QX7215\" && break; sleep 0.1; done; "
                            "for shot in $(seq " + juce::String (kScreenshots) + "); do sleep $shot; import -window root png:\"$1/screen$shot.png\"; done; kill $app; wait $app' "
                            "\"" + program + "\" \"" + workFolder.getFullPathName() + "\" \"" + argument + "\"\n",
                            false, false, "\n");

    juce::ChildProcess run;

    if (! run.start (juce::StringArray { "/bin/sh", script.getFullPathName() }, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};

    const auto output = run.readAllProcessOutput();
    run.waitForProcessToFinish (60000);

    std::vector<juce::Image> screens;

    for (int i = 1; i <= kScreenshots; ++i)
        if (auto screen = loadPng (workFolder.getChildFile ("screen" + juce::String (i) + ".png")); screen.isValid())
            screens.push_back (screen);

    if (screens.empty())
        ADD_FAILURE() << "no screenshot; the run said: " << output;

    return screens;
}

/** The position in `screen` where `editor` matches best, judged on a grid of sample points. */
juce::Point<int> findEditor (const juce::Image& screen, const juce::Image& editor)
{
    const juce::Image::BitmapData s (screen, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData e (editor, juce::Image::BitmapData::readOnly);
    juce::Point<int> best;
    auto bestScore = std::numeric_limits<int64_t>::max();

    for (int oy = 0; oy + editor.getHeight() <= screen.getHeight(); ++oy)
        for (int ox = 0; ox + editor.getWidth() <= screen.getWidth(); ++ox)
        {
            int64_t score = 0;

            for (int y = 5; y < editor.getHeight() && score < bestScore; y += 23)
                for (int x = 3; x < editor.getWidth(); x += 17)
                {
                    const auto p = s.getPixelColour (ox + x, oy + y);
                    const auto q = e.getPixelColour (x, y);
                    score += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
                }

            if (score < bestScore)
            {
                bestScore = score;
                best = { ox, oy };
            }
        }

    return best;
}

struct WindowCase
{
    int editorSizePercent;
    int screenWidth, screenHeight;
    const char* reference; // the editor snapshot at that size
    const char* screenshot; // written below docs/ when the references are regenerated
    bool underWine = false; // the Windows build's app
};

/** The Standalone app at an editor size shows the whole editor, pixel for pixel, at that size. */
void checkStandaloneWindow (const WindowCase& c)
{
    TemporaryHome home; // the app's home folder as well
    const auto workFolder = home.home;

    if (c.editorSizePercent != trakvel::kDefaultEditorSizePercent)
    {
        ASSERT_TRUE (trakvel::saveEditorSizePercent (c.editorSizePercent));
    }

    const auto screens = screenshotsOfStandalone (workFolder, c.screenWidth, c.screenHeight, c.underWine);
    const auto editor = loadPng (referenceFolder().getChildFile (c.reference));

    ASSERT_FALSE (screens.empty());
    ASSERT_TRUE (editor.isValid());
    const auto scale = c.editorSizePercent / 100;
    ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (325 * scale, 500 * scale));

    // The whole skin is on screen, pixel for pixel, at one place (judged on the screenshot that
    // shows it best).
    juce::Image screen;
    juce::Point<int> at;
    ImageDifference difference;

    for (const auto& candidate : screens)
    {
        ASSERT_EQ (candidate.getWidth(), c.screenWidth);
        ASSERT_EQ (candidate.getHeight(), c.screenHeight);
        const auto position = findEditor (candidate, editor);
        const auto d = compareImages (candidate, position, editor, kChannelTolerance);

        if (! screen.isValid() || d.fractionOfPixelsBeyondTolerance < difference.fractionOfPixelsBeyondTolerance)
        {
            screen = candidate;
            at = position;
            difference = d;
        }
    }

    EXPECT_LE (difference.fractionOfPixelsBeyondTolerance, kAllowedFractionBeyondTolerance)
        << "editor found at " << at.toString() << ", largest channel difference " << difference.largestChannelDifference;

    // Its colours where they are the product's (skin pixels): pale yellow name display, red pedal,
    // red LED.
    struct Spot { juce::Point<int> p; const char* what; bool (*check) (juce::Colour); };
    const Spot spots[] = {
        { { 100, 8 }, "pale yellow display", [] (juce::Colour col) { return col.getRed() > 200 && col.getGreen() > 190 && col.getBlue() < 200 && col.getBlue() > 100; } },
        { { 160, 420 }, "red pedal body", [] (juce::Colour col) { return col.getRed() > 120 && col.getGreen() < 60 && col.getBlue() < 60; } },
        { { 110, 114 }, "lit red 1x LED", [] (juce::Colour col) { return col.getRed() > 200 && col.getGreen() < 160; } },
        { { 13, 240 }, "dark knob window", [] (juce::Colour col) { return col.getRed() < 40 && col.getGreen() < 40 && col.getBlue() < 40; } },
    };

    for (const auto& spot : spots)
        EXPECT_TRUE (spot.check (screen.getPixelAt (at.x + spot.p.x * scale, at.y + spot.p.y * scale))) << spot.what;

    if (updatingReferences() && ! c.underWine)
    {
        ASSERT_TRUE (writePng (screen.getClippedImage (editor.getBounds() + at).createCopy(),
                               juce::File (TRAKVEL_SOURCE_DIR).getChildFile ("docs").getChildFile (c.screenshot)));
    }
}

TEST (StandaloneApp, ShowsTheSkinnedEditorInARealWindow)
{
    checkStandaloneWindow ({ 100, 640, 720, "editor-default.png", "editor.png" });
}

TEST (StandaloneApp, ShowsTheEditorAtTwoHundredPercentWhenTheUserChoseIt)
{
    checkStandaloneWindow ({ 200, 1024, 1150, "editor-default-200.png", "editor-200.png" });
}

TEST (StandaloneApp, WindowsAppShowsTheSkinnedEditorUnderWine)
{
    if (windowsStandalone().isEmpty())
        GTEST_SKIP() << "no Windows build named (TRAKVEL_WINDOWS_STANDALONE_EXE); scripts/test-windows.sh runs this";

    checkStandaloneWindow ({ 100, 640, 720, "editor-default.png", nullptr, true });
}
} // namespace
