#include <gtest/gtest.h>

#include "EditorRig.h"
#include "ImageComparison.h"
#include "support/MessageLoop.h"
#include "core/Parameters.h"

namespace
{
using namespace trakvel::test;

// Rendering differs between machines only in antialiasing and the system font of the preset name.
constexpr int kChannelTolerance = 12;
constexpr double kAllowedFractionBeyondTolerance = 0.004;

struct SnapshotCase
{
    const char* reference;
    std::function<void (EditorRig&)> arrange;
};

void checkAgainstReference (EditorRig& rig, const char* reference)
{
    const auto snapshot = rig.editor.createComponentSnapshot (rig.editor.getLocalBounds(), true, 1.0f)
                              .convertedToFormat (juce::Image::RGB);
    const auto file = referenceFolder().getChildFile (reference);

    if (updatingReferences())
    {
        ASSERT_TRUE (writePng (snapshot, file));
        return;
    }

    const auto expected = loadPng (file);
    ASSERT_TRUE (expected.isValid()) << "missing reference " << file.getFullPathName();
    ASSERT_EQ (snapshot.getBounds(), expected.getBounds());
    const auto difference = compareImages (snapshot, {}, expected, kChannelTolerance);
    EXPECT_LE (difference.fractionOfPixelsBeyondTolerance, kAllowedFractionBeyondTolerance)
        << "largest channel difference " << difference.largestChannelDifference;
}

TEST (EditorSnapshot, RendersLikeTheReferences)
{
    const SnapshotCase cases[] = {
        { "editor-default.png", [] (EditorRig& rig) { rig.ticks (3); } },
        { "editor-settings.png",
          [] (EditorRig& rig)
          {
              auto& p = rig.processor;
              p.selectSlot (1);
              p.setActivePresetPath ("Crunch.oqxp");
              p.setParameter (trakvel::kOnBypass, 0.0f);
              p.setParameter (trakvel::kInputVol, 0.8f);
              p.setParameter (trakvel::kDistortionType, 0.75f);
              p.setParameter (trakvel::kDistortion, 0.85f);
              p.setParameter (trakvel::kTone, 0.3f);
              p.setParameter (trakvel::kLevel, 0.62f);
              p.setParameter (trakvel::kDryWet, 0.4f);
              p.setParameter (trakvel::kOversampling, 0.6666667f);
              p.presetChanged.store (true);
              p.slotChanged.store (true);
              rig.ticks (3);
              findChild<OrvikaImage> (rig.editor, "inputMeter_")->setValue (0.75f);
              findChild<OrvikaImage> (rig.editor, "inputPeak_")->setValue (1.0f);
          } },
        { "editor-about.png", [] (EditorRig& rig) { rig.ticks (3); rig.mouse.click ({ 60, 450 }); } },
        { "editor-save-browser.png",
          [] (EditorRig& rig)
          {
              writePresetFile (rig.processor, "Rock/Crunch.oqxp");
              writePresetFile (rig.processor, "Clean.oqxp");
              rig.ticks (3);
              rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kSavePresetAs);
              auto* list = dynamic_cast<juce::ListBox*> (
                  rig.child<OrvikaTrakvelQX7215PresetBrowser> ("savePresetBrowser_")->getBrowser().getDisplayComponent());
              ASSERT_NE (list, nullptr);
              ASSERT_TRUE (runMessageLoopUntil ([list] { return list->getModel()->getNumRows() == 2; }, std::chrono::seconds (5)));
              dispatchPendingMessages();
          } },
        { "editor-overwrite.png",
          [] (EditorRig& rig)
          {
              writePresetFile (rig.processor, "Init.oqxp");
              rig.ticks (3);
              rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kSavePreset);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reference);
        EditorRig rig;
        c.arrange (rig);
        checkAgainstReference (rig, c.reference);
    }
}

TEST (EditorSnapshot, ComparisonCatchesAMovedControl)
{
    EditorRig rig;
    rig.ticks (3);
    findChild (rig.editor, "toneKnob_")->setTopLeftPosition (120, 176);
    const auto snapshot = rig.editor.createComponentSnapshot (rig.editor.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::RGB);
    const auto expected = loadPng (referenceFolder().getChildFile ("editor-default.png"));
    ASSERT_TRUE (expected.isValid());
    EXPECT_GT (compareImages (snapshot, {}, expected, kChannelTolerance).fractionOfPixelsBeyondTolerance, kAllowedFractionBeyondTolerance);
}
} // namespace
