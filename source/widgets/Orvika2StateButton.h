#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Filmstrip.h"

/** A toggle button drawn from a 2-frame strip: frame 1 while toggled on (or, for a button that does
    not toggle, while held down), frame 0 otherwise. */
class Orvika2StateButton : public juce::Button
{
public:
    explicit Orvika2StateButton (const juce::String& widgetName);

    void setImage (const juce::Image& newImage);

    /** The frame for the given press state and the current toggle state. */
    int frameFor (bool isHeldDown) const;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    trakvel::Filmstrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvika2StateButton)
};
