#pragma once

#include <vector>

namespace trakvel::testing
{
/** Reproducible white noise in -amplitude .. amplitude (a linear congruential generator). */
inline std::vector<float> noise (int length, unsigned seed, float amplitude = 1.0f)
{
    std::vector<float> samples (static_cast<std::size_t> (length));
    for (auto& s : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        s = amplitude * (static_cast<float> (seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}
} // namespace trakvel::testing
