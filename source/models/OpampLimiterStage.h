#pragma once

#include "dsp/FxModuleBase.h"
#include "dsp/clipper/OpampLimiter.h"
#include "dsp/StagesTogether.h"

namespace trakvel
{
/** The op-amp limiter used on its own between two stages of a chain: every sample (each sample
    time's pair in stereo) is widened to double, limited, and stored back as float. Memoryless,
    no settings, allocation-free. */
class OpampLimiterStage final : public FxModuleBase
{
public:
    /** One block, sample by sample on double or Lanes<2> (see FxSZBaseOrder::Run). */
    struct Run
    {
        static double step (double input)
        {
            OpampLimiter::limit (input);
            return input;
        }
        static Lanes<2> step (Lanes<2> input) { return OpampLimiter::limitPair (input); }
        static constexpr bool memorylessPart (int) { return true; }
        void finish() const {}
    };

    Run stereoRun() const { return {}; }
    Run monoRun() const { return {}; }

    void processStereo (float* left, float* right, int numSamples) override { together::run (left, right, numSamples, *this); }
    void processMono (float* samples, int numSamples) override { together::run (samples, nullptr, numSamples, *this); }
};
} // namespace trakvel
