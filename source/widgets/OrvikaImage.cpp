#include "OrvikaImage.h"

#include <cmath>

OrvikaImage::OrvikaImage (const juce::String& widgetName) : juce::Component (widgetName) {}

void OrvikaImage::setImage (const juce::Image& newImage, int numFrames)
{
    strip.take (newImage, numFrames);
    repaint();
}

void OrvikaImage::setValue (float value)
{
    // Single precision, as the meter value arrives: 10 x 0.1f is exactly 1, frame 1.
    const auto frame = trakvel::clampFrame (std::ceil ((float) (strip.frameCount - 1) * value), strip.frameCount);

    if (frame != currentFrame)
    {
        currentFrame = frame;
        repaint();
    }
}

void OrvikaImage::paint (juce::Graphics& g)
{
    strip.draw (g, currentFrame, getLocalBounds());
}
