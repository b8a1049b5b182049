#include "OrvikaTrakvelKnob.h"

#include "Filmstrip.h"

#include <cmath>

namespace
{
/** Both edges count as inside, unlike juce::Rectangle::contains. */
bool containsInclusive (juce::Rectangle<int> area, juce::Point<int> p)
{
    return area.getX() <= p.x && p.x <= area.getRight() && area.getY() <= p.y && p.y <= area.getBottom();
}
} // namespace

OrvikaTrakvelKnob::OrvikaTrakvelKnob (const juce::String& widgetName) : OrvikaKnob (widgetName) {}

void OrvikaTrakvelKnob::setImage (const juce::Image& newImage)
{
    strip.take (newImage, kPositionCount);
    repaint();
}

void OrvikaTrakvelKnob::addLabelArea (int y, int width, int index)
{
    if (index < 0 || index > strip.frameCount)
        return;

    const juce::Rectangle<int> area (kLabelX, y, width, kLabelHeight);

    if ((size_t) index < labelAreas.size())
        labelAreas[(size_t) index] = area;
    else
        labelAreas.push_back (area);
}

int OrvikaTrakvelKnob::getCurrentFrame() const { return trakvel::clampFrame (std::floor (getProportion() * (strip.frameCount - 1)), strip.frameCount); }

void OrvikaTrakvelKnob::mouseDown (const juce::MouseEvent& e)
{
    const auto point = e.getPosition();
    int hit = -1;

    for (int i = 0; i < strip.frameCount && (size_t) i < labelAreas.size(); ++i)
        if (containsInclusive (labelAreas[(size_t) i], point))
            hit = i;

    if (hit >= 0)
    {
        setValue ((getMaximum() - getMinimum()) * hit / (strip.frameCount - 1), juce::sendNotificationAsync);
        repaint();
    }

    pressStartedOnPicture = containsInclusive (kImageArea, point);

    if (pressStartedOnPicture)
        juce::Slider::mouseDown (e);
}

void OrvikaTrakvelKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (pressStartedOnPicture)
        juce::Slider::mouseDrag (e);
}

void OrvikaTrakvelKnob::mouseUp (const juce::MouseEvent& e)
{
    if (pressStartedOnPicture)
        juce::Slider::mouseUp (e);

    pressStartedOnPicture = false;
}

juce::Rectangle<int> OrvikaTrakvelKnob::getPictureArea() const { return kImageArea; }
