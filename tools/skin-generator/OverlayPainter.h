#pragma once

#include <vector>

#include "StripPainter.h"

namespace skingen
{
/** The about panel: a dark card over the editor, transparent around it; drawn at `scale` device
    pixels per skin pixel, as the overlays below. */
juce::Image paintAboutPanel (const SkinFonts& fonts, int scale);

/** The value bubble's background: a small dark card with a yellow rim; the editor writes the value
    over it. */
juce::Image paintValueBubble (int scale);

/** The pictures of the in-editor dialogs: panels, title, icons and buttons. */
std::vector<SkinPicture> paintDialogPictures (const SkinFonts& fonts, int scale);
} // namespace skingen
