#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Filmstrip.h"

/** A rotary knob drawn from a 101-frame filmstrip: vertical drag, no text box, range 0..1. */
class OrvikaKnob : public juce::Slider
{
public:
    static constexpr int kFrameCount = 101;

    explicit OrvikaKnob (const juce::String& widgetName);

    /** Takes a 101-frame strip; a null image leaves nothing to draw (the knob still turns). */
    virtual void setImage (const juce::Image& newImage);

    /** The frame for the current value: ceil of its position in the range times (frames - 1). */
    virtual int getCurrentFrame() const;

    void paint (juce::Graphics& g) override;

protected:
    double getProportion() const;

    trakvel::Filmstrip strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaKnob)
};
