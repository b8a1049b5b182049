#pragma once

#include <array>

#include "dsp/oversampling/OversamplingCoefficients.h"

namespace trakvel::testing
{
/** Straight transcription of one oversampling filter step with shifted arrays, as a reference
    for the product's ring-buffer and paired-channel versions. */
struct ReferenceOversamplingFilter
{
    const OversamplingCoefficients& c;
    std::array<double, 15> x {}; // x[k] = x_k, k = 1..14
    std::array<double, 15> y {};

    double step (double v)
    {
        const auto& b = c.numerator;
        const auto& a = c.denominator;
        double s = (v + x[14]) * b[0] + (x[1] + x[13]) * b[1] + (x[2] + x[12]) * b[2] + (x[3] + x[11]) * b[3]
                   + (x[4] + x[10]) * b[4] + (x[5] + x[9]) * b[5] + (x[6] + x[8]) * b[6] + x[7] * b[7];
        for (int k = 1; k <= 14; ++k)
            s = s - a[static_cast<std::size_t> (k - 1)] * y[static_cast<std::size_t> (k)];
        const double out = (s + 1e-20) - 1e-20;
        for (int k = 14; k > 1; --k)
        {
            x[static_cast<std::size_t> (k)] = x[static_cast<std::size_t> (k - 1)];
            y[static_cast<std::size_t> (k)] = y[static_cast<std::size_t> (k - 1)];
        }
        x[1] = v;
        y[1] = out;
        return out;
    }
};
} // namespace trakvel::testing
