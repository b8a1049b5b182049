#pragma once

#include <vector>

namespace trakvel::render
{
/** Magnitude spectrum in dB (relative to a full-scale sine) of `samples` under a Hann window.
    The length must be a power of two; the result has length / 2 + 1 bins from 0 Hz to Nyquist. */
std::vector<float> magnitudeSpectrumDb (const float* samples, int length);
} // namespace trakvel::render
