#pragma once

#include <array>

namespace trakvel
{
/** The potentiometer laws that turn a knob position x (0 to 1) into the fraction of a pot's
    resistance that a stage uses. All of them are evaluated in single precision; the stages scale
    the fraction to ohms themselves. 81^x is portable::pow (dsp/PortableMath.h), the correctly
    rounded float almost everywhere and the same bits on every platform. */

/** Audio-taper pot: (81^x - 1) / 80; 0 at x = 0, 0.1 at x = 0.5, 1 at x = 1. */
float logTaper (float x);

/** Reverse audio-taper pot: 1 - (81^(1 - x) - 1) / 80; 0 at x = 0, 0.9 at x = 0.5, 1 at x = 1. */
float reverseLogTaper (float x);

/** The Classic tone pot's curve, sampled at knob steps of 0.1 (the last entry repeats 1 so that
    knob 1.0 can read entry 11 with weight 0). Symmetric about the middle: slow at both ends,
    steep around 0.5. */
inline constexpr std::array<float, 12> toneTaperTable { 0.0f,        1.0f / 30.0f, 2.0f / 30.0f, 0.1f,
                                                        0.2f,        0.5f,         0.8f,         0.9f,
                                                        28.0f / 30.0f, 29.0f / 30.0f, 1.0f,       1.0f };

/** The Classic tone pot's fraction: linear interpolation in toneTaperTable at 10 x knob.
    Knob values outside 0 to 1 (or NaN) are read as the nearest end of the travel. */
float toneTaper (float knob);
} // namespace trakvel
