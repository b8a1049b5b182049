#include "Orvika2StateKickButton.h"

Orvika2StateKickButton::Orvika2StateKickButton (const juce::String& widgetName) : juce::Button (widgetName) {}

void Orvika2StateKickButton::setImage (const juce::Image& newImage)
{
    strip.take (newImage, 2);
    repaint();
}

void Orvika2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    strip.draw (g, frameFor (shouldDrawButtonAsDown), getLocalBounds());
}
