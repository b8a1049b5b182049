#include "Orvika4StateButton.h"

Orvika4StateButton::Orvika4StateButton (const juce::String& widgetName) : juce::Button (widgetName)
{
    setClickingTogglesState (true);
}

void Orvika4StateButton::setImage (const juce::Image& newImage)
{
    strip.take (newImage, 4);
    repaint();
}

int Orvika4StateButton::getFrameHeight() const { return strip.frameCount > 0 ? strip.frameHeight : 0; }
int Orvika4StateButton::getFrameWidth() const { return strip.frameCount > 0 ? strip.frameWidth : 0; }

int Orvika4StateButton::frameFor (bool isHighlighted, bool isHeldDown) const
{
    if (getClickingTogglesState())
    {
        if (getToggleState())
            return isHighlighted ? 2 : 3;

        return isHighlighted ? 1 : 0;
    }

    if (isHeldDown)
        return 2;

    return isHighlighted ? 1 : 0;
}

float Orvika4StateButton::getDrawingOpacity() const { return isEnabled() ? 1.0f : kDisabledOpacity; }

void Orvika4StateButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    strip.draw (g, frameFor (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown), getLocalBounds(), getDrawingOpacity());
}
