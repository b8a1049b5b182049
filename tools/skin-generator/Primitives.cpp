/*
 * Paints pieces of pedal hardware by layering fills and gradients on a JUCE graphics context, back
 * to front, so the order of the calls decides what stays visible. A canvas comes from makeCanvas,
 * and drawInSkinPixels is applied to its context before the painters draw, which lets them work in
 * skin pixels at any scale. Turning parts take their angles through radiansFromUp and polar, while
 * their highlights use unturned coordinates, so the light stays put as a control turns.
 */
#include "Primitives.h"

#include "Palette.h"

#include <cmath>

namespace skingen
{
float radiansFromUp (float degrees) { return juce::degreesToRadians (degrees); }

// JUCE also counts circumference angles clockwise from the top, so a change of unit is enough:
// radius 10 at 90 degrees lands 10 to the right of the centre.
juce::Point<float> polar (juce::Point<float> centre, float radius, float degrees)
{
    return centre.getPointOnCircumference (radius, radiansFromUp (degrees));
}

juce::Image makeCanvas (juce::Image::PixelFormat format, int width, int height, int scale)
{
    return juce::Image (format, width * scale, height * scale, true);
}

// The scale is added to the transform the context already has, so call this once per context: a
// second call at scale 2 would draw at four times the size.
void drawInSkinPixels (juce::Graphics& g, int scale)
{
    if (scale != 1)
        g.addTransform (juce::AffineTransform::scale ((float) scale));
}

void placePicture (juce::Graphics& g, const juce::Image& picture, int scale, float x, float y)
{
    // Shrinking comes before moving, so x and y stay in skin pixels. On a context scaled by
    // drawInSkinPixels the scales cancel: 80 picture pixels at scale 2 cover 40 skin pixels, which
    // are 80 device pixels again.
    g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / (float) scale).translated (x, y));
}

void addGrain (juce::Image& image, int scale, juce::Rectangle<int> area, float amount, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // The clip keeps the direct pixel access below inside the bitmap; an area wholly outside the
    // image leaves the loops nothing to do.
    area = (area * scale).getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            // The shift runs from -amount to just under +amount: a random 0.75 with amount 0.1
            // gives 0.05, a slight brightening. One number is drawn per pixel, row by row, so the
            // pattern also depends on the clipped size.
            const auto shift = (random.nextFloat() - 0.5f) * 2.0f * amount;
            pixels.setPixelColour (x, y, shift >= 0.0f ? colour.brighter (shift) : colour.darker (-shift));
        }
}

void drawEngraved (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                   juce::Rectangle<float> area, juce::Justification justification)
{
    g.setFont (font);
    // The shadow goes first, one skin pixel lower, so that the coloured text covers it except
    // along the lower edges.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    // This light line lies one pixel lower than the recess, and an opaque fill then hides it
    // except at the bottom lip. The drawing therefore reaches one pixel below the area.
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawRoundedRectangle (area.translated (0.0f, 1.0f).reduced (0.5f), corner, 1.0f);
    g.setColour (fill);
    g.fillRoundedRectangle (area, corner);

    juce::Path inner;
    inner.addRoundedRectangle (area, corner);
    // The shade is filled as a plain rectangle, so this clip is what keeps it inside the rounded
    // corners; restoring the state frees the outline and later drawing from it.
    g.saveState();
    g.reduceClipRegion (inner);
    juce::ColourGradient shade (juce::Colours::black.withAlpha (0.6f), 0.0f, area.getY(),
                                juce::Colours::transparentBlack, 0.0f, area.getY() + 5.0f, false);
    g.setGradientFill (shade);
    g.fillRect (area);
    g.restoreState();
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto disc = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (disc.translated (0.0f, 1.0f).expanded (0.5f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe6e6e6), disc.getX(), disc.getY(),
                                             juce::Colour (0xff6a6a6a), disc.getRight(), disc.getBottom(), false));
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff3a3a3a));
    const auto arm = radius * 0.6f;
    g.drawLine (centre.x - arm, centre.y, centre.x + arm, centre.y, 1.2f);
    g.drawLine (centre.x, centre.y - arm, centre.x, centre.y + arm, 1.2f);
}

// Only the skirt is drawn through a rotated context. The pointer gets its direction from polar
// instead, so the light and the cap can be painted between the two in fixed coordinates.
void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float degrees)
{
    const auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };

    // Fixed: drop shadow of the knob on the panel.
    for (int i = 4; i >= 1; --i)
    {
        // Four nested discs, widest first, build a soft edge: their darkness adds up to about 13,
        // 24, 34 and 43 percent from the outside in.
        g.setColour (juce::Colours::black.withAlpha (0.13f));
        g.fillEllipse (disc (radius + (float) i * 0.8f).translated (0.0f, radius * 0.12f + (float) i * 0.5f));
    }

    // Turning: the knurled skirt.
    g.saveState();
    g.addTransform (juce::AffineTransform::rotation (radiansFromUp (degrees), centre.x, centre.y));
    g.setColour (juce::Colour (0xff17171a));
    g.fillEllipse (disc (radius));
    // The rib count follows the size but stops at 24: radius 27 gives 43 ribs, while radius 13
    // would give 20 and gets 24.
    const int ribs = juce::jmax (24, (int) (radius * 1.6f));
    g.setColour (juce::Colour (0xff3a3a40));

    for (int i = 0; i < ribs; ++i)
    {
        const auto angle = 360.0f * (float) i / (float) ribs;
        const auto a = polar (centre, radius * 0.80f, angle);
        const auto b = polar (centre, radius * 0.98f, angle);
        g.drawLine ({ a, b }, juce::jmax (0.8f, radius * 0.045f));
    }
    g.restoreState();

    // Fixed: light from the top left on the skirt.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), centre.x - radius, centre.y - radius,
                                             juce::Colours::black.withAlpha (0.35f), centre.x + radius, centre.y + radius, false));
    g.fillEllipse (disc (radius));

    // The cap: brushed metal top with a dark ring.
    const auto capRadius = radius * 0.74f;
    g.setColour (juce::Colour (0xff0a0a0b));
    g.fillEllipse (disc (capRadius + juce::jmax (1.0f, radius * 0.04f)));
    juce::ColourGradient cap (juce::Colour (0xffd9dade), centre.x - capRadius * 0.6f, centre.y - capRadius,
                              juce::Colour (0xff55575d), centre.x + capRadius * 0.5f, centre.y + capRadius, false);
    cap.addColour (0.45, juce::Colour (0xffa4a6ac));
    g.setGradientFill (cap);
    g.fillEllipse (disc (capRadius));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), centre.x, centre.y - capRadius,
                                             juce::Colours::transparentWhite, centre.x, centre.y, false));
    g.fillEllipse (disc (capRadius * 0.92f));

    // Turning: the pointer line, engraved across the cap and onto the skirt.
    // Turning: the pointer, engraved dark into the cap and painted white on the skirt.
    const auto width = juce::jmax (2.0f, radius * 0.11f);
    g.setColour (juce::Colour (0xff141416));
    // For radius 27 the dark part runs from 3.24 to 19.98 from the centre and the white part from
    // 20.98 to 26.19, leaving the cap's edge between them.
    g.drawLine ({ polar (centre, radius * 0.12f, degrees), polar (centre, capRadius, degrees) }, width);
    g.setColour (juce::Colours::white);
    g.drawLine ({ polar (centre, capRadius + 1.0f, degrees), polar (centre, radius * 0.97f, degrees) }, width);
}

void drawChickenHead (juce::Graphics& g, juce::Point<float> centre, float radius, float degrees)
{
    // One outline, drawn pointing straight up and then turned: a round hub that runs out into a
    // tapered beak, with a short tail on the opposite side.
    const auto hub = radius * 0.50f;
    const auto joint = 34.0f;
    const auto hubPoint = [centre, hub] (float a) { return polar (centre, hub, a); };
    juce::Path head;
    // The outline runs clockwise: blunt tip, right side of the beak, hub arc from 34 to 150
    // degrees, tail, hub arc from 210 to 326 degrees, and back to the tip. For radius 43 the tip
    // is 5.16 wide and the tail ends 34.4 below the centre.
    head.startNewSubPath (centre.x - radius * 0.06f, centre.y - radius);
    head.lineTo (centre.x + radius * 0.06f, centre.y - radius);
    head.quadraticTo (centre.x + hub * 0.35f, centre.y - hub * 1.25f, hubPoint (joint).x, hubPoint (joint).y);
    head.addCentredArc (centre.x, centre.y, hub, hub, 0.0f, radiansFromUp (joint), radiansFromUp (150.0f));
    head.quadraticTo (centre.x + hub * 0.45f, centre.y + radius * 0.78f, centre.x, centre.y + radius * 0.80f);
    head.quadraticTo (centre.x - hub * 0.45f, centre.y + radius * 0.78f, hubPoint (210.0f).x, hubPoint (210.0f).y);
    head.addCentredArc (centre.x, centre.y, hub, hub, 0.0f, radiansFromUp (210.0f), radiansFromUp (360.0f - joint));
    head.quadraticTo (centre.x - hub * 0.35f, centre.y - hub * 1.25f, centre.x - radius * 0.06f, centre.y - radius);
    head.closeSubPath();
    // Turning the path rather than the context leaves the shadow offset and the highlight gradient
    // below unturned.
    head.applyTransform (juce::AffineTransform::rotation (radiansFromUp (degrees), centre.x, centre.y));

    juce::DropShadow (juce::Colours::black.withAlpha (0.75f), 7, { 2, 4 }).drawForPath (g, head);
    g.setColour (juce::Colour (0xff141416));
    g.fillPath (head);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.30f), centre.x - radius * 0.7f, centre.y - radius * 0.7f,
                                             juce::Colours::transparentBlack, centre.x + radius * 0.3f, centre.y + radius * 0.3f, false));
    g.fillPath (head);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.strokePath (head, juce::PathStrokeType (0.8f));

    // White indicator line along the beak.
    g.setColour (juce::Colour (0xfff4f1e8));
    // The line starts at 0.25 of the radius, just clear of the centre cap, which reaches 0.5 x
    // 0.42 = 0.21 of it.
    g.drawLine ({ polar (centre, radius * 0.25f, degrees), polar (centre, radius * 0.88f, degrees) }, juce::jmax (2.0f, radius * 0.08f));

    // Centre screw cap.
    const auto capRadius = hub * 0.42f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a6b70), centre.x, centre.y - capRadius,
                                             juce::Colour (0xff0c0c0d), centre.x, centre.y + capRadius, false));
    g.fillEllipse (juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre));
}

void drawRoundLed (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour lit, bool on)
{
    const auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd0d0d0), centre.x, centre.y - radius * 1.6f,
                                             juce::Colour (0xff404040), centre.x, centre.y + radius * 1.6f, false));
    g.fillEllipse (disc (radius * 1.55f));
    g.setColour (juce::Colour (0xff101010));
    g.fillEllipse (disc (radius * 1.12f));

    if (on)
    {
        // The halo goes on before the lens, so it tints the bezel and the panel but not the lens.
        // It reaches 2.6 times the radius, and the caller's area needs that much room.
        g.setGradientFill (juce::ColourGradient (lit.withAlpha (0.55f), centre.x, centre.y,
                                                 lit.withAlpha (0.0f), centre.x + radius * 2.6f, centre.y, true));
        g.fillEllipse (disc (radius * 2.6f));
    }

    const auto body = on ? lit : lit.darker (2.6f).withMultipliedSaturation (0.7f);
    g.setGradientFill (juce::ColourGradient (body.brighter (on ? 0.9f : 0.3f), centre.x - radius * 0.3f, centre.y - radius * 0.4f,
                                             body.darker (0.5f), centre.x + radius, centre.y + radius, true));
    g.fillEllipse (disc (radius));
    g.setColour (juce::Colours::white.withAlpha (on ? 0.8f : 0.35f));
    g.fillEllipse (juce::Rectangle<float> (radius * 0.7f, radius * 0.5f).withCentre (centre.translated (-radius * 0.3f, -radius * 0.45f)));
}

void drawRectLed (juce::Graphics& g, juce::Rectangle<float> area, bool on)
{
    g.setColour (juce::Colour (0xff0b0b0c));
    g.fillRoundedRectangle (area, 2.5f);
    const auto lens = area.reduced (2.5f, 2.5f);

    if (on)
    {
        // The second point of a radial gradient sets its radius, so the bright middle reaches full
        // red only at the lens corners.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff9a80), lens.getCentreX(), lens.getCentreY(),
                                                 palette::ledRed, lens.getRight(), lens.getBottom(), true));
        g.fillRoundedRectangle (lens, 1.5f);
        g.setColour (palette::ledRed.withAlpha (0.45f));
        g.drawRoundedRectangle (area.reduced (0.5f), 2.5f, 1.3f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a1410), lens.getX(), lens.getY(),
                                                 palette::ledRedDark, lens.getRight(), lens.getBottom(), false));
        g.fillRoundedRectangle (lens, 1.5f);
    }

    g.setColour (juce::Colours::white.withAlpha (on ? 0.55f : 0.18f));
    g.fillRoundedRectangle (lens.withHeight (lens.getHeight() * 0.35f).reduced (1.0f, 0.0f), 1.0f);
}

void drawButtonFace (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed)
{
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRoundedRectangle (area, corner);
    // The black plate shows as a one pixel outline around the face. Pressed, the face drops half a
    // pixel, making that edge 1.5 above and 0.5 below.
    const auto face = area.reduced (1.0f).translated (0.0f, pressed ? 0.5f : 0.0f);
    const auto top = pressed ? juce::Colour (0xff26282c) : juce::Colour (0xff4c4f56);
    const auto bottom = pressed ? juce::Colour (0xff1a1b1e) : juce::Colour (0xff26282c);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, face.getY(), bottom, 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, corner - 1.0f);
    g.setColour (juce::Colours::white.withAlpha (pressed ? 0.05f : 0.22f));
    // The row has to be a whole number. With the area at y = 0 the face starts at 1, or at 1.5
    // when pressed, and both give row 2.
    g.drawHorizontalLine ((int) face.getY() + 1, face.getX() + corner, face.getRight() - corner);
}

void drawArrow (juce::Graphics& g, juce::Rectangle<float> area, int direction, juce::Colour colour)
{
    juce::Path arrow;
    const auto c = area.getCentre();
    const auto w = area.getWidth() * 0.5f;
    const auto h = area.getHeight() * 0.5f;
    // The sign of the direction mirrors the triangle: in an 8 x 10 area, +1 puts the tip 4 right
    // of the centre and the base 4 left of it.
    arrow.addTriangle (c.x + w * (float) direction, c.y, c.x - w * (float) direction, c.y - h, c.x - w * (float) direction, c.y + h);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillPath (arrow, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colour);
    g.fillPath (arrow);
}
} // namespace skingen
