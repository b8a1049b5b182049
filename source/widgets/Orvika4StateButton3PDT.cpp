#include "Orvika4StateButton3PDT.h"

Orvika4StateButton3PDT::Orvika4StateButton3PDT (const juce::String& widgetName) : Orvika4StateButton (widgetName) {}

int Orvika4StateButton3PDT::frameFor (bool, bool isHeldDown) const
{
    if (! getClickingTogglesState())
        return 0;

    return (getToggleState() ? 2 : 0) + (isHeldDown ? 1 : 0);
}
