#pragma once

#include "dsp/FxModuleBase.h"

namespace trakvel
{
/** A fixed output factor at the end of a chain, applied in single precision. */
class FixedGainStage final : public FxModuleBase
{
public:
    explicit FixedGainStage (float gainToApply) : gain (gainToApply) {}

    void processStereo (float* left, float* right, int numSamples) override
    {
        for (int n = 0; n < numSamples; ++n)
        {
            left[n] *= gain;
            right[n] *= gain;
        }
    }

    void processMono (float* samples, int numSamples) override
    {
        for (int n = 0; n < numSamples; ++n)
            samples[n] *= gain;
    }

    float getGain() const { return gain; }

private:
    const float gain;
};
} // namespace trakvel
