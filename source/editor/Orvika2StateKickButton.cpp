#include "Orvika2StateKickButton.h"

#include "Filmstrip.h"

Orvika2StateKickButton::Orvika2StateKickButton (const juce::String& componentName) : juce::Button (componentName) {}

void Orvika2StateKickButton::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameHeight = image.getHeight() / 2;
        frameWidth = image.getWidth();
    }

    repaint();
}

void Orvika2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    trakvel::drawFilmstripFrame (g, image, frameFor (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}
