#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EditorRig.h"
#include "support/ImageComparison.h"
#include "support/MessageLoop.h"
#include "core/Parameters.h"

namespace
{
using namespace trakvel::test;

// Rendering differs between machines only in antialiasing and the system font of the preset name.
constexpr int kChannelTolerance = 12;
constexpr double kAllowedFractionBeyondTolerance = 0.004;

// The 200 % editor reduced to 100 % against the 100 % one: fine texture and antialiasing come out
// differently at the two densities, the controls and captions at the same places.
constexpr int kReducedChannelTolerance = 40;
constexpr double kReducedAllowedFraction = 0.02;
constexpr double kLeastShareOfDetailedBlocks = 0.2;

struct SnapshotCase
{
    const char* reference;
    int editorSizePercent;
    std::function<void (EditorRig&)> arrange;
};

/** What the editor shows at an editor size: its skin pixels times the size, in device pixels. */
juce::Image snapshotAt (EditorRig& rig, int editorSizePercent)
{
    return rig.editor.createComponentSnapshot (rig.editor.getLocalBounds(), true, (float) editorSizePercent / 100.0f)
        .convertedToFormat (juce::Image::RGB);
}

/** Chooses the size from the FILE menu, as a user does. */
void chooseSize (EditorRig& rig, int editorSizePercent)
{
    using Editor = TrakvelQx7215AudioProcessorEditor;
    rig.editor.handleFileMenuChoice (editorSizePercent == 200 ? Editor::kEditorSize200
                                     : editorSizePercent == 150 ? Editor::kEditorSize150 : Editor::kEditorSize100);
}

/** Whether a file browser's part shows text that differs by machine, and is left out of the
    comparison: its folder box, which names the test's home, a temporary folder with a new random
    name each run; on Windows also its list and file-name box, whose texts Windows draws with its
    own fonts (under Wine they differed in 0.85-1.0% of the save browser's pixels). */
bool showsMachineText (juce::Component& part)
{
    if (part.findParentComponentOfClass<juce::FileBrowserComponent>() == nullptr)
        return false;
#if JUCE_WINDOWS
    if (dynamic_cast<juce::ListBox*> (&part) != nullptr || dynamic_cast<juce::TextEditor*> (&part) != nullptr)
        return true;
#endif
    return dynamic_cast<juce::ComboBox*> (&part) != nullptr;
}

/** The parts of the file browsers the editor shows that showsMachineText, in editor coordinates. */
std::vector<juce::Rectangle<int>> machineTextBoxes (EditorRig& rig)
{
    std::vector<juce::Rectangle<int>> boxes;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& component)
    {
        for (auto* child : component.getChildren())
        {
            if (! child->isVisible())
                continue;
            if (showsMachineText (*child))
                boxes.push_back (rig.editor.getLocalArea (child, child->getLocalBounds()));
            else
                visit (*child);
        }
    };
    visit (rig.editor);
    return boxes;
}

void blank (juce::Image& image, const std::vector<juce::Rectangle<int>>& areas, int editorSizePercent)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    for (const auto& area : areas)
        g.fillRect (area.toFloat() * ((float) editorSizePercent / 100.0f));
}

void checkAgainstReference (EditorRig& rig, const char* reference, int editorSizePercent)
{
    auto snapshot = snapshotAt (rig, editorSizePercent);
    const auto file = referenceFolder().getChildFile (reference);

    if (updatingReferences())
    {
        ASSERT_TRUE (writePng (snapshot, file));
        return;
    }

    auto expected = loadPng (file);
    ASSERT_TRUE (expected.isValid()) << "missing reference " << file.getFullPathName();
    ASSERT_EQ (snapshot.getBounds(), expected.getBounds());
    const auto boxes = machineTextBoxes (rig);
    blank (snapshot, boxes, editorSizePercent);
    blank (expected, boxes, editorSizePercent);
    const auto difference = compareImages (snapshot, {}, expected, kChannelTolerance);
    EXPECT_LE (difference.fractionOfPixelsBeyondTolerance, kAllowedFractionBeyondTolerance)
        << "largest channel difference " << difference.largestChannelDifference;
}

void arrangeDefault (EditorRig& rig) { rig.ticks (3); }

void arrangeAbout (EditorRig& rig)
{
    rig.ticks (3);
    rig.mouse.click ({ 60, 450 });
}

void arrangeSettings (EditorRig& rig)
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
}

/** The distortion knob held after a turn: its value bubble shows. */
void arrangeValueBubble (EditorRig& rig)
{
    rig.ticks (3);
    const auto knob = rig.centreOf ("distortionKnob_");
    rig.mouse.press (knob);
    rig.mouse.dragTo (knob - juce::Point<int> (0, 25));
    dispatchPendingMessages();
}

/** FILE > Save Preset As... over a preset folder with a sub-folder and a preset. */
void arrangeSaveBrowser (EditorRig& rig)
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
}

/** FILE > Save Preset over an existing preset file: the overwrite question. */
void arrangeOverwrite (EditorRig& rig)
{
    writePresetFile (rig.processor, "Init.oqxp");
    rig.ticks (3);
    rig.editor.handleFileMenuChoice (TrakvelQx7215AudioProcessorEditor::kSavePreset);
}

TEST (EditorSnapshot, RendersLikeTheReferences)
{
    const SnapshotCase cases[] = {
        { "editor-default.png", 100, arrangeDefault },
        { "editor-settings.png", 100, arrangeSettings },
        { "editor-about.png", 100, arrangeAbout },
        { "editor-value-bubble.png", 100, arrangeValueBubble },
        { "editor-default-200.png", 200, arrangeDefault },
        { "editor-settings-200.png", 200, arrangeSettings },
        { "editor-about-200.png", 200, arrangeAbout },
        { "editor-value-bubble-200.png", 200, arrangeValueBubble },
        { "editor-save-browser.png", 100, arrangeSaveBrowser },
        { "editor-overwrite.png", 100, arrangeOverwrite },
        { "editor-save-browser-200.png", 200, arrangeSaveBrowser },
        { "editor-overwrite-200.png", 200, arrangeOverwrite },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reference);
        EditorRig rig;
        chooseSize (rig, c.editorSizePercent);
        c.arrange (rig);
        checkAgainstReference (rig, c.reference, c.editorSizePercent);
    }
}

/** The pixels of a 2 x 2 block, from its top left one. */
const juce::Point<int> kBlock[] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };

/** The largest channel difference between the pixels of the 2 x 2 block at (x, y). */
int blockSpread (const juce::Image::BitmapData& pixels, int x, int y)
{
    int spread = 0;

    for (const auto channel : { &juce::Colour::getRed, &juce::Colour::getGreen, &juce::Colour::getBlue })
    {
        int low = 255, high = 0;

        for (const auto& d : kBlock)
        {
            const int v = (pixels.getPixelColour (x + d.x, y + d.y).*channel)();
            low = std::min (low, v);
            high = std::max (high, v);
        }

        spread = std::max (spread, high - low);
    }

    return spread;
}

/** The share of 2 x 2 blocks whose pixels differ: none in a picture enlarged by doubling pixels. */
double shareOfDetailedBlocks (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int detailed = 0, blocks = 0;

    for (int y = 0; y + 1 < image.getHeight(); y += 2)
        for (int x = 0; x + 1 < image.getWidth(); x += 2, ++blocks)
            detailed += blockSpread (pixels, x, y) > kChannelTolerance ? 1 : 0;

    return (double) detailed / (double) blocks;
}

/** Each 2 x 2 block averaged into one pixel. */
juce::Image halved (const juce::Image& image)
{
    juce::Image half (juce::Image::RGB, image.getWidth() / 2, image.getHeight() / 2, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < half.getHeight(); ++y)
        for (int x = 0; x < half.getWidth(); ++x)
        {
            int r = 0, g = 0, b = 0;

            for (const auto& d : kBlock)
            {
                const auto c = pixels.getPixelColour (2 * x + d.x, 2 * y + d.y);
                r += c.getRed();
                g += c.getGreen();
                b += c.getBlue();
            }

            half.setPixelAt (x, y, juce::Colour ((juce::uint8) (r / 4), (juce::uint8) (g / 4), (juce::uint8) (b / 4)));
        }

    return half;
}

TEST (EditorSnapshot, TwoHundredPercentIsDrawnSharpNotPixelDoubled)
{
    EditorRig rig;
    rig.ticks (3);
    const auto standard = snapshotAt (rig, 100);
    chooseSize (rig, 200);
    const auto sharp = snapshotAt (rig, 200);
    ASSERT_EQ (sharp.getBounds(), standard.getBounds() * 2);

    // The same editor at the same places: reduced to 100 %, it looks like the 100 % one ...
    const auto reduced = compareImages (halved (sharp), {}, standard, kReducedChannelTolerance);
    EXPECT_LE (reduced.fractionOfPixelsBeyondTolerance, kReducedAllowedFraction);

    // ... but its edges are drawn at the finer pixels: a pixel-doubled 100 % picture has no 2 x 2
    // block with different pixels, the 200 % one has many.
    const auto doubled = standard.rescaled (standard.getWidth() * 2, standard.getHeight() * 2, juce::Graphics::lowResamplingQuality);
    EXPECT_LT (shareOfDetailedBlocks (doubled), 0.001);
    EXPECT_GT (shareOfDetailedBlocks (sharp), kLeastShareOfDetailedBlocks);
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
