#pragma once

#include <vector>

#include "StripPainter.h"

namespace skingen
{
/** The about panel: a dark card over the editor, transparent around it. */
juce::Image paintAboutPanel (const SkinFonts& fonts);

/** The pictures of the in-editor dialogs: panels, title, icons and buttons. */
std::vector<SkinPicture> paintDialogPictures (const SkinFonts& fonts);
} // namespace skingen
