#pragma once

#include "dsp/FxModuleBase.h"
#include "dsp/OpampLimiter.h"

namespace trakvel
{
/** The op-amp limiter used on its own between two stages of a chain: every sample (each sample
    time's pair in stereo) is widened to double, limited, and stored back as float. Memoryless,
    no settings, allocation-free. */
class OpampLimiterStage final : public FxModuleBase
{
public:
    void processStereo (float* left, float* right, int numSamples) override
    {
        for (int n = 0; n < numSamples; ++n)
        {
            double l = static_cast<double> (left[n]);
            double r = static_cast<double> (right[n]);
            limiter.processSamplePair (l, r);
            left[n] = static_cast<float> (l);
            right[n] = static_cast<float> (r);
        }
    }

    void processMono (float* samples, int numSamples) override
    {
        for (int n = 0; n < numSamples; ++n)
        {
            double v = static_cast<double> (samples[n]);
            limiter.processSample (v);
            samples[n] = static_cast<float> (v);
        }
    }

private:
    OpampLimiter limiter;
};
} // namespace trakvel
