#pragma once

#include "SkinFonts.h"

namespace skingen
{
/** The 325 x 500 skin without its controls: top bar, control strip, red pedal body with its knob
    window, scales, captions, type labels with leader lines and artwork. The control strips are cut
    from it, and the finished background is it with every control pasted in its resting frame.
    Drawn at `scale` device pixels per skin pixel. */
juce::Image paintBareBackground (const SkinFonts& fonts, int scale);

/** The product artwork: the TRAKVEL word mark with the QX7215 model badge, fitted into `area`. */
void drawWordMark (juce::Graphics& g, const SkinFonts& fonts, juce::Rectangle<float> area, juce::Colour colour);

/** The maker's badge: a brushed metal plate with the Orvika name and the product name. */
void drawMakerBadge (juce::Graphics& g, const SkinFonts& fonts, juce::Rectangle<float> area);
} // namespace skingen
