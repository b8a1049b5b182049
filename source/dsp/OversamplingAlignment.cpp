#include "OversamplingAlignment.h"

#include <array>

namespace trakvel
{
namespace
{
    constexpr int kMaxFactor = 8;

    /** Zero stuffing, up filter and down filter over one block, software-pipelined by one host
        sample: while sub-sample k of host sample n goes through the up filter, sub-sample k of
        sample n-1 goes through the down filter. Each filter still takes its sub-samples strictly
        in order, so the result is bit for bit that of running each sub-sample through both
        filters in turn; the two recursions merely run side by side. */
    template <typename T, typename Read, typename Write, typename Up, typename Down>
    void alignOversampled (int numSamples, int factor, Read read, Write write, Up up, Down down)
    {
        if (numSamples <= 0)
            return;

        const T gain = splat<T> (static_cast<double> (factor));
        const T zero = splat<T> (0.0);
        std::array<T, kMaxFactor> upped;

        for (int k = 0; k < factor; ++k)
            upped[static_cast<std::size_t> (k)] = up (k == 0 ? gain * read (0) : zero);

        for (int n = 1; n < numSamples; ++n)
        {
            const T input = gain * read (n);
            T out = zero;
            for (int k = 0; k < factor; ++k)
            {
                const T next = up (k == 0 ? input : zero);
                const T filtered = down (upped[static_cast<std::size_t> (k)]);
                if (k == 0)
                    out = filtered;
                upped[static_cast<std::size_t> (k)] = next;
            }
            write (n - 1, out);
        }

        T out = zero;
        for (int k = 0; k < factor; ++k)
        {
            const T filtered = down (upped[static_cast<std::size_t> (k)]);
            if (k == 0)
                out = filtered;
        }
        write (numSamples - 1, out);
    }
} // namespace

void OversamplingAlignment::update()
{
    activeExponent = limitOversamplingExponent (requestedExponent, sampleRate);
    filters.load (oversamplingCoefficientsForExponent (activeExponent));
}

void OversamplingAlignment::processStereo (float* left, float* right, int numSamples)
{
    if (activeExponent == 0)
        return;

    filters.alignSecondChannel();
    alignOversampled<DoublePair> (
        numSamples, oversamplingFactorForExponent (activeExponent),
        [left, right] (int n) { return DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n])); },
        [left, right] (int n, DoublePair out)
        {
            left[n] = static_cast<float> (out.first());
            right[n] = static_cast<float> (out.second());
        },
        [this] (DoublePair v) { return filters.upFilterAligned (v); },
        [this] (DoublePair v) { return filters.downFilterAligned (v); });
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    alignOversampled<double> (
        numSamples, oversamplingFactorForExponent (activeExponent), [samples] (int n) { return static_cast<double> (samples[n]); },
        [samples] (int n, double out) { samples[n] = static_cast<float> (out); },
        [this] (double v)
        {
            filters.upFilter (v);
            return v;
        },
        [this] (double v)
        {
            filters.downFilter (v);
            return v;
        });
}
} // namespace trakvel
