/*
 * Measures how strong each frequency is in a block of samples. The block is windowed, transformed
 * in place by the FFT, and the lower half of the bins is scaled to decibels. The upper half is
 * dropped because it mirrors the lower one for real input.
 */
#include "Spectrum.h"

#include <cmath>
#include <complex>

#include <juce_core/juce_core.h>

namespace trakvel::render
{
namespace
{
    constexpr float kFloorDb = -160.0f;

    /** In-place iterative radix-2 FFT. */
    void fft (std::vector<std::complex<double>>& x)
    {
        const auto n = x.size();

        // Puts the values in bit-reversed order by letting j count with its carry running
        // downwards from the top bit. For n = 8, j runs 4, 2, 6, 1 and so on; swapping only when i
        // < j exchanges a pair once, not twice.
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            auto bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap (x[i], x[j]);
        }

        for (size_t len = 2; len <= n; len <<= 1)
        {
            const auto angle = -2.0 * juce::MathConstants<double>::pi / double (len);
            const std::complex<double> step (std::cos (angle), std::sin (angle));

            for (size_t start = 0; start < n; start += len)
            {
                std::complex<double> w (1.0, 0.0);
                for (size_t k = 0; k < len / 2; ++k)
                {
                    const auto a = x[start + k];
                    const auto b = x[start + k + len / 2] * w;
                    x[start + k] = a + b;
                    x[start + k + len / 2] = a - b;
                    w *= step;
                }
            }
        }
    }
} // namespace

std::vector<float> magnitudeSpectrumDb (const float* samples, int length)
{
    jassert (juce::isPowerOfTwo (length));
    std::vector<std::complex<double>> bins (static_cast<size_t> (length));
    double windowSum = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const auto w = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / double (length));
        bins[size_t (i)] = double (samples[i]) * w;
        windowSum += w;
    }

    fft (bins);

    std::vector<float> db (static_cast<size_t> (length / 2 + 1));
    for (size_t k = 0; k < db.size(); ++k)
    {
        // A sine splits its energy between two mirrored bins, hence the factor 2, and dividing by
        // windowSum undoes the window's loss. A sine of amplitude 1 centred on a bin thus gives
        // 1.0, or 0 dB.
        const auto magnitude = 2.0 * std::abs (bins[k]) / windowSum;
        db[k] = magnitude > 0.0 ? juce::jmax (kFloorDb, float (20.0 * std::log10 (magnitude))) : kFloorDb;
    }

    return db;
}
} // namespace trakvel::render
