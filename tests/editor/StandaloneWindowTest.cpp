#include <gtest/gtest.h>

#include "ImageComparison.h"

namespace
{
using namespace trakvel::test;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 720;
constexpr int kWindowWaitTenths = 300;      // up to 30 s for the window to appear
constexpr const char* kPaintSettleSeconds = "1.5";
constexpr int kChannelTolerance = 12;
constexpr double kAllowedFractionBeyondTolerance = 0.01;

/** Runs the Standalone app on a private X server (Xvfb through xvfb-run, with a fresh home folder
    so no saved settings apply), waits until its window is mapped and painted, and saves a
    screenshot of the whole screen. */
juce::Image screenshotOfStandalone (const juce::File& workFolder)
{
    const auto shot = workFolder.getChildFile ("screen.png");
    const auto script = workFolder.getChildFile ("run.sh");
    script.replaceWithText ("#!/bin/sh\n"
                            "export HOME=\"" + workFolder.getFullPathName() + "\"\n"
                            "exec xvfb-run -a -s \"-screen 0 " + juce::String (kScreenWidth) + "x" + juce::String (kScreenHeight) + "x24\" "
                            "sh -c '\"$0\" & app=$!; "
                            "for i in $(seq " + juce::String (kWindowWaitTenths) + "); do xwininfo -root -tree | grep -q \"Trakvel QX7215\" && break; sleep 0.1; done; "
                            "sleep " + kPaintSettleSeconds + "; import -window root png:\"$1\"; kill $app; wait $app' "
                            "\"" TRAKVEL_STANDALONE_EXE "\" \"" + shot.getFullPathName() + "\"\n",
                            false, false, "\n");

    juce::ChildProcess run;

    if (! run.start (juce::StringArray { "/bin/sh", script.getFullPathName() }, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};

    const auto output = run.readAllProcessOutput();
    run.waitForProcessToFinish (60000);

    auto screen = loadPng (shot);

    if (! screen.isValid())
        ADD_FAILURE() << "no screenshot; the run said: " << output;

    return screen;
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

TEST (StandaloneApp, ShowsTheSkinnedEditorInARealWindow)
{
    juce::TemporaryFile folderName;
    const auto workFolder = folderName.getFile();
    ASSERT_TRUE (workFolder.createDirectory());

    const auto screen = screenshotOfStandalone (workFolder);
    const auto editor = loadPng (referenceFolder().getChildFile ("editor-default.png"));
    workFolder.deleteRecursively();

    ASSERT_TRUE (screen.isValid());
    ASSERT_TRUE (editor.isValid());
    ASSERT_EQ (screen.getWidth(), kScreenWidth);

    // The whole 325 x 500 skin is on screen, pixel for pixel, at one place.
    const auto at = findEditor (screen, editor);
    const auto difference = compareImages (screen, at, editor, kChannelTolerance);
    EXPECT_LE (difference.fractionOfPixelsBeyondTolerance, kAllowedFractionBeyondTolerance)
        << "editor found at " << at.toString() << ", largest channel difference " << difference.largestChannelDifference;

    // Its colours where they are the product's: pale yellow name display, red pedal, red LED.
    struct Spot { juce::Point<int> p; const char* what; bool (*check) (juce::Colour); };
    const Spot spots[] = {
        { { 100, 8 }, "pale yellow display", [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 190 && c.getBlue() < 200 && c.getBlue() > 100; } },
        { { 160, 420 }, "red pedal body", [] (juce::Colour c) { return c.getRed() > 120 && c.getGreen() < 60 && c.getBlue() < 60; } },
        { { 110, 114 }, "lit red 1x LED", [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 160; } },
        { { 13, 240 }, "dark knob window", [] (juce::Colour c) { return c.getRed() < 40 && c.getGreen() < 40 && c.getBlue() < 40; } },
    };

    for (const auto& spot : spots)
        EXPECT_TRUE (spot.check (screen.getPixelAt (at.x + spot.p.x, at.y + spot.p.y))) << spot.what;

    if (updatingReferences())
        ASSERT_TRUE (writePng (screen.getClippedImage (editor.getBounds() + at).createCopy(),
                               juce::File (TRAKVEL_SOURCE_DIR).getChildFile ("docs/editor.png")));
}
} // namespace
