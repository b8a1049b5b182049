#include "Orvika4StateButton.h"

#include "Filmstrip.h"

Orvika4StateButton::Orvika4StateButton (const juce::String& componentName) : juce::Button (componentName)
{
    setClickingTogglesState (true);
}

void Orvika4StateButton::setImage (const juce::Image& newImage)
{
    image = newImage;
    frameHeight = getFrameHeight();
    frameWidth = getFrameWidth();
    repaint();
}

int Orvika4StateButton::getFrameHeight() const { return image.isValid() ? image.getHeight() / 4 : 0; }
int Orvika4StateButton::getFrameWidth() const { return image.isValid() ? image.getWidth() : 0; }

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
    trakvel::drawFilmstripFrame (g, image, frameFor (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown), frameWidth, frameHeight,
                                 getLocalBounds(), getDrawingOpacity());
}
