#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Filmstrip.h"

/** A picture that shows one frame of a filmstrip chosen by a value in 0..1: the input meter and
    its clip lamp. */
class OrvikaImage : public juce::Component
{
public:
    explicit OrvikaImage (const juce::String& widgetName);

    /** Takes the strip and its frame count; a null image leaves nothing to draw. */
    void setImage (const juce::Image& newImage, int numFrames);

    /** Shows frame ceil((frames - 1) x value); repaints only when the frame changes. */
    void setValue (float value);

    int getCurrentFrame() const noexcept { return currentFrame; }
    int getFrameCount() const noexcept { return strip.frameCount; }

    void paint (juce::Graphics& g) override;

private:
    trakvel::Filmstrip strip;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaImage)
};
