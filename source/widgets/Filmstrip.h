#pragma once

#include <juce_graphics/juce_graphics.h>

namespace trakvel
{
/** A vertical filmstrip of equal frames (frame 0 on top) with a frame count fixed by the widget
    that shows it. Frame sizes are in skin pixels; a strip of the sharp picture set has twice as
    many device pixels per frame (see SkinPictures.h). */
struct Filmstrip
{
    /** Takes the strip: frame height = height / frames (rows left over at the bottom are never
        shown), frame width = width, both in skin pixels; a null image (or no frames) leaves a frame
        count of 0. */
    void take (const juce::Image& strip, int frames);

    /** Draws one frame scaled into `destination` at the given opacity; nothing without frames. */
    void draw (juce::Graphics& g, int frame, juce::Rectangle<int> destination, float opacity = 1.0f) const;

    juce::Image image;
    int frameCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int pictureScale = 1;
};

/** A frame index computed from a value, kept inside 0 .. frameCount - 1 (host values outside the
    range show the end frames; NaN shows frame 0). */
int clampFrame (double frame, int frameCount);
} // namespace trakvel
