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

    /** Where the knob's picture is drawn, in component coordinates. */
    virtual juce::Rectangle<int> getPictureArea() const;

    /** Called after the framework's wheel and double-click handling (drags are reported by the
        framework's onDragStart and onDragEnd). */
    std::function<void()> onWheelTurn, onDoubleClick;

    void paint (juce::Graphics& g) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

protected:
    double getProportion() const;

    trakvel::Filmstrip strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaKnob)
};
