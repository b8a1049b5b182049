#pragma once

#include <juce_graphics/juce_graphics.h>

// The skin's pictures, embedded in the plug-in as PNG data and decoded on request (no cache: the
// caller keeps the image as long as it needs it).
namespace trakvel
{
/** Decodes the picture with this role ("backgroundImage", "knobImage", ...); a null image when no
    such picture is embedded or it does not decode. */
juce::Image loadSkinPicture (const juce::String& identifier);

/** Dialog button picture by button code: 3 or 4 CANCEL, 5 SAVE, 8 NEW FOLDER, 10 OVERWRITE,
    anything else OK. */
juce::Image loadDialogButtonPicture (int buttonCode);

/** Dialog icon by icon code: 3 success, 4 error, anything else warning. */
juce::Image loadDialogIconPicture (int iconCode);

/** Dialog title by title mode: 1 the SAVE AS caption, anything else none (a null image). */
juce::Image loadDialogTitlePicture (int titleMode);
} // namespace trakvel
