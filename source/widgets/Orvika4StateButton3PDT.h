#pragma once

#include "Orvika4StateButton.h"

/** The footswitch: LED dark or red by the toggle state, switch up or pressed while held down
    (frames: dark/up 0, dark/pressed 1, red/up 2, red/pressed 3). */
class Orvika4StateButton3PDT : public Orvika4StateButton
{
public:
    explicit Orvika4StateButton3PDT (const juce::String& widgetName);

    int frameFor (bool isHighlighted, bool isHeldDown) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvika4StateButton3PDT)
};
