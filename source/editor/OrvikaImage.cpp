#include "OrvikaImage.h"

#include "Filmstrip.h"

#include <cmath>

OrvikaImage::OrvikaImage (const juce::String& componentName) : juce::Component (componentName) {}

void OrvikaImage::setImage (const juce::Image& newImage, int numFrames)
{
    image = newImage;

    if (image.isValid() && numFrames > 0)
    {
        frameCount = numFrames;
        frameHeight = image.getHeight() / numFrames;
        frameWidth = image.getWidth();
    }
    else
    {
        frameCount = 0;
    }

    repaint();
}

void OrvikaImage::setValue (float value)
{
    // Single precision, as the meter value arrives: 10 x 0.1f is exactly 1, frame 1.
    const auto frame = trakvel::clampFrame (std::ceil ((float) (frameCount - 1) * value), frameCount);

    if (frame != currentFrame)
    {
        currentFrame = frame;
        repaint();
    }
}

void OrvikaImage::paint (juce::Graphics& g)
{
    if (frameCount > 0)
        trakvel::drawFilmstripFrame (g, image, currentFrame, frameWidth, frameHeight, getLocalBounds());
}
