#pragma once

#include "dsp/lanes/Lanes.h"
#include "dsp/FxModuleBase.h"
#include "dsp/StagesTogether.h"

namespace trakvel
{
/** A fixed output factor at the end of a chain, applied in single precision. */
class FixedGainStage final : public FxModuleBase
{
public:
    explicit FixedGainStage (float gainToApply) : gain (gainToApply) {}

    /** One block, sample by sample on double or Lanes<2> (see FxSZBaseOrder::Run). */
    struct Run
    {
        float gain;

        template <typename T>
        T step (T input) const
        {
            return timesFloat (input, gain);
        }
        static constexpr bool memorylessPart (int) { return true; }
        void finish() const {}
    };

    Run stereoRun() const { return { gain }; }
    Run monoRun() const { return { gain }; }

    void processStereo (float* left, float* right, int numSamples) override { together::run (left, right, numSamples, *this); }
    void processMono (float* samples, int numSamples) override { together::run (samples, nullptr, numSamples, *this); }

    float getGain() const { return gain; }

private:
    const float gain;
};
} // namespace trakvel
