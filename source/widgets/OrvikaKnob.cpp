#include "OrvikaKnob.h"

#include "Filmstrip.h"

#include <cmath>

OrvikaKnob::OrvikaKnob (const juce::String& widgetName)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    setName (widgetName);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRange (0.0, 1.0);
}

void OrvikaKnob::setImage (const juce::Image& newImage)
{
    strip.take (newImage, kFrameCount);
    repaint();
}

double OrvikaKnob::getProportion() const
{
    return (getValue() - getMinimum()) / (getMaximum() - getMinimum());
}

int OrvikaKnob::getCurrentFrame() const { return trakvel::clampFrame (std::ceil (getProportion() * (strip.frameCount - 1)), strip.frameCount); }

juce::Rectangle<int> OrvikaKnob::getPictureArea() const { return getLocalBounds(); }

void OrvikaKnob::paint (juce::Graphics& g)
{
    strip.draw (g, getCurrentFrame(), getPictureArea());
}

void OrvikaKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);

    if (onWheelTurn != nullptr)
        onWheelTurn();
}

void OrvikaKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    juce::Slider::mouseDoubleClick (e);

    if (onDoubleClick != nullptr)
        onDoubleClick();
}
