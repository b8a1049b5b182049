#pragma once

#include <functional>
#include <vector>

#include "SkinFonts.h"

namespace skingen
{
/** One picture of the skin, named by its role in the editor. */
struct SkinPicture
{
    juce::String identifier;
    juce::Image image;
};

/** Draws frame `frame` of a control into `area` (the frame's rectangle, origin at the control). */
using FramePainter = std::function<void (juce::Graphics&, int frame, juce::Rectangle<float> area)>;

/** A vertical filmstrip of `frames` frames, each the piece of `bare` at `spot` (skin pixels) with the
    control drawn over it, at the scale `bare` was drawn at. Opaque RGB, as every control strip is. */
juce::Image makeStrip (const juce::Image& bare, int scale, juce::Rectangle<int> spot, int frames, const FramePainter& paint);

/** Every control strip of the editor, cut from the bare background drawn at that scale. */
std::vector<SkinPicture> paintControlStrips (const juce::Image& bare, int scale, const SkinFonts& fonts);

/** The finished background: the bare one with each control's resting frame pasted at its spot. */
juce::Image paintBackground (const juce::Image& bare, int scale, const std::vector<SkinPicture>& strips);
} // namespace skingen
