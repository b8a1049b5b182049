#pragma once

#include <juce_graphics/juce_graphics.h>

// The skin's pictures, embedded in the plug-in as PNG data and decoded on request (no cache: the
// caller keeps the image as long as it needs it).
//
// Every picture comes in two sets drawn by the same artwork code: the standard set at one device
// pixel per skin pixel, and the sharp set at two, for high-density screens and enlarged editors.
// Layout is always in skin pixels (the editor is 325 x 500 of them); a picture of the sharp set
// carries its scale, and the drawing code maps its pixels into skin pixels.
namespace trakvel
{
/** Device pixels per skin pixel of the two picture sets. */
inline constexpr int kStandardPictureScale = 1;
inline constexpr int kSharpPictureScale = 2;

/** The file name, without ".png", of a picture of a set: "backgroundImage", "backgroundImage_2x". */
juce::String skinPictureFileStem (const juce::String& identifier, int pictureScale);

/** Decodes the picture with this role ("backgroundImage", "knobImage", ...) from the set of this
    scale; a null image when no such picture is embedded or it does not decode. */
juce::Image loadSkinPicture (const juce::String& identifier, int pictureScale = kStandardPictureScale);

/** Device pixels per skin pixel of a loaded picture (1 for a picture of unknown origin). */
int pictureScaleOf (const juce::Image& picture);

/** A picture's size in skin pixels. */
juce::Rectangle<int> skinBoundsOf (const juce::Image& picture);

/** The set that stays sharp at `deviceScale` device pixels per skin pixel: the standard set up to
    1, the sharp set above (at 150 % it is drawn reduced, which keeps its edges crisp). */
int pictureScaleFor (float deviceScale);

/** Draws a picture at its size in skin pixels with its top left corner at `topLeft` (skin pixels):
    a picture of the sharp set lands on the device pixels it was drawn for. */
void drawSkinPicture (juce::Graphics& g, const juce::Image& picture, juce::Point<int> topLeft);

/** The captioned buttons of the dialog panels. */
enum class DialogButton
{
    ok,
    cancel,
    save,
    newFolder,
    overwrite
};

/** Dialog button picture of a set. */
juce::Image loadDialogButtonPicture (DialogButton button, int pictureScale = kStandardPictureScale);

/** The icons of the alert panel. */
enum class DialogIcon
{
    warning,
    success,
    error
};

/** Dialog icon picture of a set. */
juce::Image loadDialogIconPicture (DialogIcon icon, int pictureScale = kStandardPictureScale);

/** The title pictures of the file browser panel: none, or the SAVE AS caption. */
enum class DialogTitle
{
    none,
    saveAs
};

/** Dialog title picture of a set (a null image for `none`). */
juce::Image loadDialogTitlePicture (DialogTitle title, int pictureScale = kStandardPictureScale);
} // namespace trakvel
