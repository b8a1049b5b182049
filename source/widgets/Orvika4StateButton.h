#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Filmstrip.h"

/** A toggle button drawn from a 4-frame strip that also shows the mouse hovering over it:
    off 0, off and hovered 1, on and hovered 2, on 3 (a non-toggling one: normal 0, hovered 1,
    held down 2). Drawn at 40 % opacity while disabled. */
class Orvika4StateButton : public juce::Button
{
public:
    static constexpr float kDisabledOpacity = 0.4f;

    explicit Orvika4StateButton (const juce::String& widgetName);

    void setImage (const juce::Image& newImage);

    virtual int getFrameHeight() const;
    virtual int getFrameWidth() const;

    /** The frame for the given hover and press state and the current toggle state. */
    virtual int frameFor (bool isHighlighted, bool isHeldDown) const;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

protected:
    /** Full opacity while the button and all its parents are enabled, 40 % otherwise. */
    float getDrawingOpacity() const;

    trakvel::Filmstrip strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvika4StateButton)
};
