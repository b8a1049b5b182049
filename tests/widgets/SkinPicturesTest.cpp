/*
 * Checks the embedded skin pictures against a table of expected facts, and the helpers that load,
 * scale and draw them. The table gives sizes in skin pixels, and one pass holds it against both
 * picture sets, multiplying by the scale; decoded pixels supply size, opacity and frame
 * differences, while the raw PNG bytes supply the stored format. Filmstrip is tested with a tiny
 * painted strip and with a real sharp one. A picture added to the skin needs a row in kPictures to
 * be covered by the main pass.
 */
#include <gtest/gtest.h>

#include <TrakvelSkin.h>

#include "widgets/Filmstrip.h"
#include "widgets/SkinPictures.h"

namespace
{
using trakvel::DialogButton;
using trakvel::DialogIcon;
using trakvel::DialogTitle;
using trakvel::loadSkinPicture;

struct PictureCase
{
    const char* identifier;
    int width;
    // Height of the whole strip, not of one frame: 9595 for a knob of 101 frames of 95 rows.
    int height;
    int frames;
    bool transparent; // RGBA relying on transparency; opaque pictures must cover every pixel
};

/** PNG header facts of an embedded picture: bit depth, colour type (2 RGB, 6 RGBA), interlace. */
struct PngHeader
{
    // -1 marks a header that could not be read; no expected value equals it, so the checks fail
    // instead of passing by default.
    int bitDepth = -1;
    int colourType = -1;
    int interlace = -1;
};

PngHeader embeddedPngHeader (const juce::String& fileStem)
{
    int size = 0;
    // The joined name is a temporary that lives until this statement ends, long enough for the
    // lookup to use its characters.
    const auto* data = reinterpret_cast<const uint8_t*> (TrakvelSkin::getNamedResource ((fileStem + "_png").toRawUTF8(), size));

    // Byte 28 is the last one read, so 29 bytes are the minimum; a missing or shorter resource
    // leaves the -1 defaults.
    if (data == nullptr || size < 29)
        return {};

    return { data[24], data[25], data[28] };
}

// Every picture of the skin: its size, its frame layout (vertical strip of equal frames) and
// whether it is an opaque control strip or a transparent overlay.
const PictureCase kPictures[] = {
    { "backgroundImage", 325, 500, 1, false },
    { "fileButtonImage", 58, 52, 2, false },
    { "presetDecImage", 29, 52, 2, false },
    { "presetIncImage", 29, 52, 2, false },
    { "inputMeterImage", 70, 176, 11, false },
    { "inputPeakImage", 7, 32, 2, false },
    { "abSwitchImage", 62, 46, 2, false },
    { "abCopyImage", 75, 50, 2, false },
    { "baCopyImage", 75, 50, 2, false },
    { "bypassFootswitchImage", 90, 396, 4, false },
    { "inputVolKnobImage", 41, 4242, 101, false },
    { "dryWetKnobImage", 41, 4242, 101, false },
    { "distortionKnobImage", 96, 9595, 101, false },
    { "toneKnobImage", 96, 9595, 101, false },
    { "levelKnobImage", 96, 9595, 101, false },
    { "distortionTypeImage", 113, 625, 5, false },
    { "oversampling1xImage", 21, 28, 2, false },
    { "oversampling2xImage", 21, 28, 2, false },
    { "oversampling4xImage", 21, 28, 2, false },
    { "oversampling8xImage", 21, 28, 2, false },
    { "aboutImage", 325, 500, 1, true },
    { "alertPanelImage", 325, 500, 1, true },
    { "browserPanelImage", 325, 500, 1, true },
    { "saveAsTitleImage", 325, 500, 1, true },
    { "warningIconImage", 326, 500, 1, true },
    { "errorIconImage", 325, 500, 1, true },
    { "successIconImage", 325, 500, 1, true },
    { "okButtonImage", 132, 102, 2, true },
    { "cancelButtonImage", 132, 102, 2, true },
    { "saveButtonImage", 132, 102, 2, true },
    { "newFolderButtonImage", 132, 102, 2, true },
    { "overwriteButtonImage", 132, 102, 2, true },
    { "valueBubbleImage", 124, 24, 1, true },
};

bool isFullyOpaque (const juce::Image& image)
{
    // The search stops at the first pixel with alpha below 255. An RGB image has no alpha and
    // reads as 255, so it passes.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 255)
                return false;

    return true;
}

/** True when consecutive frames of the strip differ somewhere: each frame shows its own state. */
bool framesAllDiffer (const juce::Image& image, int frames)
{
    const auto frameHeight = image.getHeight() / frames;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    // Only neighbours are compared, so a repeat further apart goes unnoticed: red, blue, red
    // passes. A single frame passes too, since the loop does not run.
    for (int f = 1; f < frames; ++f)
    {
        bool differs = false;

        for (int y = 0; y < frameHeight && ! differs; ++y)
            for (int x = 0; x < image.getWidth() && ! differs; ++x)
                differs = pixels.getPixelColour (x, (f - 1) * frameHeight + y) != pixels.getPixelColour (x, f * frameHeight + y);

        if (! differs)
            return false;
    }

    return true;
}

TEST (SkinPictures, EveryPictureHasItsSizeFrameLayoutAndTransparencyInBothSets)
{
    for (const auto scale : { trakvel::kStandardPictureScale, trakvel::kSharpPictureScale })
    for (const auto& c : kPictures)
    {
        SCOPED_TRACE (trakvel::skinPictureFileStem (c.identifier, scale));
        const auto image = loadSkinPicture (c.identifier, scale);
        // Ends the whole test at a null picture, because the pixel readers below need a real
        // image.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width * scale);
        EXPECT_EQ (image.getHeight(), c.height * scale);
        // A frame must come to a whole number of skin pixels: the sharp distortion knob has 19190
        // rows, and 19190 / (101 * 2) is exactly 95.
        EXPECT_EQ (image.getHeight() % (c.frames * scale), 0);
        EXPECT_EQ (isFullyOpaque (image), ! c.transparent);
        EXPECT_EQ (trakvel::pictureScaleOf (image), scale);
        EXPECT_EQ (trakvel::skinBoundsOf (image), juce::Rectangle<int> (c.width, c.height));

        // Control strips are stored as RGB; the background and the overlays carry an alpha channel.
        const auto header = embeddedPngHeader (trakvel::skinPictureFileStem (c.identifier, scale));
        // The background has an alpha channel in its file yet is opaque in the table, so colour
        // type and opacity are checked separately.
        const auto storedWithAlpha = c.transparent || juce::String (c.identifier) == "backgroundImage";
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, storedWithAlpha ? 6 : 2);
        EXPECT_EQ (header.interlace, 0);

        if (c.frames > 1)
        {
            EXPECT_TRUE (framesAllDiffer (image, c.frames));
        }
    }
}

TEST (SkinPictures, TransparentOverlaysLeaveTheEditorVisibleOutsideTheirPanels)
{
    // A clear point must have alpha 0 and a covered one 255, so a half-transparent pixel fails
    // either way.
    struct Case { const char* identifier; juce::Point<int> clear; juce::Point<int> covered; };
    const Case cases[] = {
        { "aboutImage", { 2, 30 }, { 160, 250 } },
        { "alertPanelImage", { 160, 60 }, { 160, 250 } },
        { "browserPanelImage", { 160, 10 }, { 160, 250 } },
        { "warningIconImage", { 100, 100 }, { 162, 170 } },
        { "errorIconImage", { 100, 100 }, { 162, 158 } },
        { "successIconImage", { 100, 100 }, { 162, 145 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifier);
        const auto image = loadSkinPicture (c.identifier);
        EXPECT_EQ (image.getPixelAt (c.clear.x, c.clear.y).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (c.covered.x, c.covered.y).getAlpha(), 255);
    }
}

TEST (SkinPictures, StripHeightNotAMultipleOfTheFramesLeavesTheLastRowsUnseen)
{
    // 23 / 2 gives frames of 11 rows: red is rows 0 to 10, blue 11 to 21, and the green row 22
    // belongs to no frame.
    juce::Image strip (juce::Image::RGB, 4, 23, true);
    strip.clear ({ 0, 0, 4, 11 }, juce::Colours::red);
    strip.clear ({ 0, 11, 4, 11 }, juce::Colours::blue);
    strip.clear ({ 0, 22, 4, 1 }, juce::Colours::green);

    trakvel::Filmstrip filmstrip;
    filmstrip.take (strip, 2);
    EXPECT_EQ (filmstrip.frameHeight, 11);

    juce::Image target (juce::Image::RGB, 4, 11, true);
    juce::Graphics g (target);
    filmstrip.draw (g, 1, target.getBounds());
    // The last row drawn comes from source row 21. With a frame height rounded up to 12 it would
    // come from row 22 and be green.
    EXPECT_EQ (target.getPixelAt (2, 10), juce::Colours::blue);

    filmstrip.take ({}, 2);
    EXPECT_EQ (filmstrip.frameCount, 0);
}

TEST (SkinPictures, SharpStripHasItsFramesInSkinPixelsAndDrawsThemPixelForPixel)
{
    const auto strip = loadSkinPicture ("distortionKnobImage", trakvel::kSharpPictureScale);
    trakvel::Filmstrip filmstrip;
    filmstrip.take (strip, 101);
    // A frame of the sharp strip is 192 by 190 pixels; the filmstrip reports half of that, so
    // layout uses the same units for either set.
    EXPECT_EQ (filmstrip.frameWidth, 96);
    EXPECT_EQ (filmstrip.frameHeight, 95);

    // On a screen of two device pixels per skin pixel, frame 50 is the picture's own pixels.
    juce::Image target (juce::Image::RGB, 192, 190, true);
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        filmstrip.draw (g, 50, { 0, 0, 96, 95 });
    }

    const auto frame = strip.getClippedImage ({ 0, 50 * 190, 192, 190 });
    // Counting gives one failure with the number of wrong pixels instead of up to 36480 separate
    // ones.
    int differing = 0;

    for (int y = 0; y < 190; ++y)
        for (int x = 0; x < 192; ++x)
            differing += target.getPixelAt (x, y) != frame.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differing, 0);
}

TEST (SkinPictures, SetFitsTheDeviceScale)
{
    struct Case { float deviceScale; int expected; };
    // The sharp set is already taken at 1.25, so a picture is shrunk there and not enlarged. With
    // two sets to choose from, 0.5 stays at 1 and 3.0 at 2.
    const Case cases[] = { { 0.5f, 1 }, { 1.0f, 1 }, { 1.25f, 2 }, { 1.5f, 2 }, { 2.0f, 2 }, { 3.0f, 2 } };

    for (const auto& c : cases)
        EXPECT_EQ (trakvel::pictureScaleFor (c.deviceScale), c.expected) << c.deviceScale;
}

TEST (SkinPictures, UnknownPictureIsNull)
{
    EXPECT_FALSE (loadSkinPicture ("noSuchImage").isValid());
    EXPECT_FALSE (loadSkinPicture ("").isValid());
    // A known name with a scale that has no set gives a null image too, not a picture from another
    // set.
    EXPECT_FALSE (loadSkinPicture ("backgroundImage", 3).isValid());
}

TEST (SkinPictures, DialogButtonsIconsAndTitlesPickTheirPictures)
{
    struct Case { juce::Image picture; const char* expected; };
    const Case cases[] = {
        { trakvel::loadDialogButtonPicture (DialogButton::ok), "okButtonImage" },
        { trakvel::loadDialogButtonPicture (DialogButton::cancel), "cancelButtonImage" },
        { trakvel::loadDialogButtonPicture (DialogButton::save), "saveButtonImage" },
        { trakvel::loadDialogButtonPicture (DialogButton::newFolder), "newFolderButtonImage" },
        { trakvel::loadDialogButtonPicture (DialogButton::overwrite), "overwriteButtonImage" },
        { trakvel::loadDialogIconPicture (DialogIcon::success), "successIconImage" },
        { trakvel::loadDialogIconPicture (DialogIcon::error), "errorIconImage" },
        { trakvel::loadDialogIconPicture (DialogIcon::warning), "warningIconImage" },
        { trakvel::loadDialogTitlePicture (DialogTitle::saveAs), "saveAsTitleImage" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        const auto expected = loadSkinPicture (c.expected);
        ASSERT_TRUE (c.picture.isValid());
        // Must hold before the memcmp, which walks both buffers by the size of the first.
        ASSERT_EQ (c.picture.getBounds(), expected.getBounds());
        const juce::Image::BitmapData a (c.picture, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (expected, juce::Image::BitmapData::readOnly);
        // Several dialog pictures share a size, so bounds alone could not tell them apart; the
        // bytes show that the enum led to this very picture.
        EXPECT_EQ (0, memcmp (a.data, b.data, (size_t) a.size));
    }

    EXPECT_FALSE (trakvel::loadDialogTitlePicture (DialogTitle::none).isValid());
}

TEST (SkinPictures, DialogPicturesComeFromTheAskedSet)
{
    using trakvel::kSharpPictureScale;
    struct Case { juce::Image picture; const char* expected; };
    const Case cases[] = {
        { trakvel::loadDialogButtonPicture (DialogButton::save, kSharpPictureScale), "saveButtonImage" },
        { trakvel::loadDialogIconPicture (DialogIcon::error, kSharpPictureScale), "errorIconImage" },
        { trakvel::loadDialogTitlePicture (DialogTitle::saveAs, kSharpPictureScale), "saveAsTitleImage" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (trakvel::pictureScaleOf (c.picture), kSharpPictureScale);
        EXPECT_EQ (c.picture.getBounds(), loadSkinPicture (c.expected, kSharpPictureScale).getBounds());
        // Twice the pixels, same place in the layout: the sharp save button has 264 by 204 pixels
        // but skin bounds of 132 by 102, those of the standard picture.
        EXPECT_EQ (trakvel::skinBoundsOf (c.picture), loadSkinPicture (c.expected).getBounds());
    }
}
} // namespace
