#include "OrvikaKnob.h"

#include "Filmstrip.h"

#include <cmath>

OrvikaKnob::OrvikaKnob (const juce::String& componentName)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    setName (componentName);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRange (0.0, 1.0);
}

void OrvikaKnob::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameCount = kFrameCount;
        frameHeight = image.getHeight() / kFrameCount;
        frameWidth = image.getWidth();
    }
    else
    {
        frameCount = 0;
    }

    repaint();
}

double OrvikaKnob::getProportion() const
{
    return (getValue() - getMinimum()) / (getMaximum() - getMinimum());
}

int OrvikaKnob::getCurrentFrame() const { return trakvel::clampFrame (std::ceil (getProportion() * (frameCount - 1)), frameCount); }

void OrvikaKnob::paint (juce::Graphics& g)
{
    if (frameCount > 0)
        trakvel::drawFilmstripFrame (g, image, getCurrentFrame(), frameWidth, frameHeight, getLocalBounds());
}
