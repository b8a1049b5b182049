#pragma once

#include <vector>

#include "OrvikaKnob.h"

/** The five-position type selector: a chicken-head knob drawn from a 5-frame strip into a fixed
    sub-rectangle of the component, with clickable type captions beside it. A press on a caption
    selects its position; a press on the knob picture starts the ordinary vertical drag. */
class OrvikaTrakvelKnob : public OrvikaKnob
{
public:
    static constexpr int kPositionCount = 5;

    /** Where the knob picture is drawn, in component coordinates. */
    static inline const juce::Rectangle<int> kImageArea { -4, 13, 113, 125 };
    static constexpr int kLabelX = 114;
    static constexpr int kLabelHeight = 11;

    explicit OrvikaTrakvelKnob (const juce::String& widgetName);

    /** Takes a 5-frame strip; a null image leaves nothing to draw. */
    void setImage (const juce::Image& newImage) override;

    /** Makes the caption of position `index` clickable: the rectangle x 114, `y`, `width`, height 11.
        Replaces the area of an existing index, appends otherwise (add them in index order); an index
        below 0 or above the frame count is ignored. */
    void addLabelArea (int y, int width, int index);

    const std::vector<juce::Rectangle<int>>& getLabelAreas() const noexcept { return labelAreas; }

    /** The frame for the current value: floor of its position in the range times (frames - 1). */
    int getCurrentFrame() const override;

    /** The knob picture's area, kImageArea. */
    juce::Rectangle<int> getPictureArea() const override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    std::vector<juce::Rectangle<int>> labelAreas;

    // True while the current press began on the knob picture: only such a press drags the knob
    // (the slider would otherwise keep following drags after an earlier drag).
    bool pressStartedOnPicture = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelKnob)
};
