#include "Orvika2StateButton.h"

#include "Filmstrip.h"

Orvika2StateButton::Orvika2StateButton (const juce::String& componentName) : juce::Button (componentName)
{
    setClickingTogglesState (true);
}

void Orvika2StateButton::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameHeight = image.getHeight() / 2;
        frameWidth = image.getWidth();
    }

    repaint();
}

int Orvika2StateButton::frameFor (bool isHeldDown) const
{
    if (getClickingTogglesState())
        return getToggleState() ? 1 : 0;

    return isHeldDown ? 1 : 0;
}

void Orvika2StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    trakvel::drawFilmstripFrame (g, image, frameFor (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}
