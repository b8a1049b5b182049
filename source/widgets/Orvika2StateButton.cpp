#include "Orvika2StateButton.h"

Orvika2StateButton::Orvika2StateButton (const juce::String& widgetName) : juce::Button (widgetName)
{
    setClickingTogglesState (true);
}

void Orvika2StateButton::setImage (const juce::Image& newImage)
{
    strip.take (newImage, 2);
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
    strip.draw (g, frameFor (shouldDrawButtonAsDown), getLocalBounds());
}
