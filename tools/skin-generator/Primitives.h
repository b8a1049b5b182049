#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing pieces shared by the background, the strips and the overlays.
namespace skingen
{
/** A blank picture for an area of `width` x `height` skin pixels, drawn at `scale` device pixels
    per skin pixel (1 for the standard set, 2 for the sharp set of high-density screens). */
juce::Image makeCanvas (juce::Image::PixelFormat format, int width, int height, int scale);

/** Makes `g`, drawing on a canvas of that scale, take skin pixels: every drawing call of the
    painters is written once, in skin pixels, and comes out sharp at each scale. */
void drawInSkinPixels (juce::Graphics& g, int scale);

/** Draws a picture of that scale with its top left corner at (x, y) in skin pixels. */
void placePicture (juce::Graphics& g, const juce::Image& picture, int scale, float x, float y);

/** Converts an angle measured clockwise from straight up, in degrees, to JUCE radians. */
float radiansFromUp (float degrees);

/** Point at `radius` from `centre` in the direction `degrees` clockwise from straight up. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float degrees);

/** Adds fine brightness grain (metal flake, powder coat), one grain per device pixel, to an area
(in skin pixels) of a canvas of that scale; the seed keeps it the same on every run. */
void addGrain (juce::Image& image, int scale, juce::Rectangle<int> area, float amount, juce::int64 seed);

/** Text drawn centred (or with the given justification) with a soft dark shadow under it. */
void drawEngraved (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                   juce::Rectangle<float> area, juce::Justification justification = juce::Justification::centred);

/** A recessed area: a darker fill with an inner shadow along its top edge. */
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill);

/** Phillips screw head. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius);

/** Skirted pedal knob: skirt, knurled edge and cap with its pointer turned to `degrees` (clockwise
    from straight up); the lighting stays fixed while the knob turns. */
void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float degrees);

/** Chicken-head selector pointing at `degrees`. */
void drawChickenHead (juce::Graphics& g, juce::Point<float> centre, float radius, float degrees);

/** Round or rectangular LED in its bezel, lit or dark. */
void drawRoundLed (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour lit, bool on);
void drawRectLed (juce::Graphics& g, juce::Rectangle<float> area, bool on);

/** A hardware push button face with rounded corners: raised, or pressed in. */
void drawButtonFace (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed);

/** Triangle arrow pointing left (-1) or right (+1). */
void drawArrow (juce::Graphics& g, juce::Rectangle<float> area, int direction, juce::Colour colour);
} // namespace skingen
