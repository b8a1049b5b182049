#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Filmstrip.h"

/** A momentary button drawn from a 2-frame strip: frame 1 while held down, frame 0 otherwise. */
class Orvika2StateKickButton : public juce::Button
{
public:
    explicit Orvika2StateKickButton (const juce::String& widgetName);

    void setImage (const juce::Image& newImage);

    static int frameFor (bool isHeldDown) noexcept { return isHeldDown ? 1 : 0; }

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    trakvel::Filmstrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvika2StateKickButton)
};
