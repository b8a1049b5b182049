#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

// Where each control sits on the 325 x 500 skin, in skin pixels: the skin generator draws the
// controls here (every strip is cut from the finished background at its control's spot, so its
// frames carry the texture around the control) and the editor places its widgets here.
namespace trakvel::layout
{
using R = juce::Rectangle<int>;

inline constexpr int kWidth = 325;
inline constexpr int kHeight = 500;

inline constexpr int kTopBarHeight = 30;
inline constexpr int kPedalTop = 133;

inline const R fileButton { 6, 3, 58, 26 };
inline const R presetDisplay { 67, 3, 192, 26 };
inline const R presetDec { 263, 3, 29, 26 };
inline const R presetInc { 292, 3, 29, 26 };
inline const R inputMeter { 5, 36, 70, 16 };
inline const R inputPeak { 75, 36, 7, 16 };
inline const R abSwitch { 92, 35, 62, 23 };
inline const R abCopy { 163, 30, 75, 25 };
inline const R grille { 248, 35, 70, 22 };
inline const R inputVolKnob { 22, 66, 41, 42 };
inline const R dryWetKnob { 263, 66, 41, 42 };
inline const std::array<R, 4> oversamplingLeds { R { 100, 107, 21, 14 }, R { 135, 107, 21, 14 },
                                                 R { 170, 107, 21, 14 }, R { 205, 107, 21, 14 } };
inline const R knobWindow { 9, 166, 307, 114 };
inline const std::array<R, 3> bigKnobs { R { 17, 176, 96, 95 }, R { 113, 176, 96, 95 }, R { 209, 176, 96, 95 } };
inline const R typeSelector { 12, 301, 113, 125 };
/** The type selector's control: the knob and the captions beside it, which also turn it. */
inline const R typeSelectorControl { 16, 288, 180, 136 };
inline const std::array<R, 5> typeLabels { R { 130, 288, 54, 11 }, R { 130, 305, 43, 11 }, R { 130, 323, 31, 11 },
                                           R { 130, 340, 40, 11 }, R { 130, 358, 26, 11 } };
inline const R aboutBadge { 15, 425, 109, 58 };
inline const R footswitch { 222, 400, 90, 99 };

/** The bubble that shows a control's value while it is turned: wide enough for the longest type
    name ("Classic Distortion") in the editor's bold 13-pixel font. */
inline const R valueBubble { 0, 0, 124, 24 };

/** Centre of the type selector knob inside its frame, and the angles (clockwise from straight up,
    in degrees) at which the chicken head points at the five type captions. */
inline const juce::Point<float> selectorCentre { 54.0f, 64.0f };
inline constexpr std::array<float, 5> selectorAnglesDegrees { -12.0f, 18.0f, 48.0f, 78.0f, 108.0f };
inline constexpr float selectorScaleRadius = 50.0f;

/** Knob pointer sweep: frame 0 fully anticlockwise, the middle frame straight up. */
inline constexpr float knobSweepDegrees = 270.0f;
inline constexpr int knobFrames = 101;
} // namespace trakvel::layout
