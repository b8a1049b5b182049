#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/Filmstrip.h"
#include "widgets/OrvikaKnob.h"

/** A small bubble beside a knob or the type selector that shows its parameter's display text
    ("6.5", "Lead Distortion") while the control is dragged, turned with the wheel or
    double-clicked, and hides a short while after the gesture ends.

    It draws the skin's bubble picture with the text over it, sits above the control's picture
    (below it where there is no room above) and never takes a click. The editor reports the
    gestures; the bubble asks the text source for the text. Message thread only. */
class OrvikaValueBubble : public juce::Component, private juce::Timer
{
public:
    static constexpr int kHideDelayMs = 900;
    static constexpr int kGapToControl = 2;

    /** Gives a control's display text. */
    using TextSource = std::function<juce::String (OrvikaKnob&)>;

    OrvikaValueBubble (const juce::String& bubbleName, TextSource textOfControl);

    /** Takes the bubble picture; its size in skin pixels is the bubble's size. */
    void setImage (const juce::Image& newImage);

    /** A gesture on `control` began (a press that drags): shown until `release`. */
    void show (OrvikaKnob& control);

    /** The held gesture ended: hidden after the hide delay. */
    void release();

    /** A gesture of a moment (a wheel step, a double-click): shown, then hidden after the delay. */
    void showBriefly (OrvikaKnob& control);

    /** A value changed: the text follows while the bubble shows that control. */
    void controlValueChanged (juce::Slider& control);

    /** Hides the bubble now, as the end of the hide delay does. */
    void hideNow();

    /** The control shown (nullptr while hidden), and the text shown for it. */
    OrvikaKnob* getShownControl() const { return isVisible() ? shown.getComponent() : nullptr; }
    juce::String getText() const { return text; }

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;
    void placeBeside (OrvikaKnob& control);
    void refreshText();

    TextSource textOf;
    juce::Component::SafePointer<OrvikaKnob> shown;
    juce::String text;
    trakvel::Filmstrip picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaValueBubble)
};
