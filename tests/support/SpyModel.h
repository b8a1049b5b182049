#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp/ModuleModel.h"

namespace trakvel::testing
{
/** A stand-in pedal model that records every call it receives and processes audio by a fixed
    gain, so the processing path's calls, cross-fades and mixes can be checked exactly. */
class SpyModel final : public ModuleModel
{
public:
    explicit SpyModel (float gainToApply) : gain (gainToApply) { allocateParameters (kNumModelParameters); }

    void setParameter (int index, float value) override
    {
        storeParameterValue (index, value);
        log.push_back ("setParameter " + std::to_string (index) + " " + std::to_string (value));
    }

    void updateParameter (int index) override { log.push_back ("updateParameter " + std::to_string (index)); }
    void updateAllParameters() override
    {
        log.push_back ("updateAllParameters");
        if (onUpdateAllParameters)
            onUpdateAllParameters();
    }
    void clearState() override { log.push_back ("clearState"); }
    void resetSmoothing() override { log.push_back ("resetSmoothing"); }
    void setBlockSize (int n) override { FxBase::setBlockSize (n); }

    void processStereo (float* left, float* right, int n) override
    {
        ++blocksProcessed;
        for (int i = 0; i < n; ++i)
        {
            left[i] *= gain;
            right[i] *= gain;
        }
    }

    void processMono (float* samples, int n) override
    {
        ++blocksProcessed;
        for (int i = 0; i < n; ++i)
            samples[i] *= gain;
    }

    /** The calls since the last look, then forgets them. */
    std::vector<std::string> takeLog() { return std::exchange (log, {}); }

    float gain;
    int blocksProcessed = 0;
    /** Runs inside updateAllParameters, after it is logged: what another thread might do meanwhile. */
    std::function<void()> onUpdateAllParameters;

private:
    std::vector<std::string> log;
};
} // namespace trakvel::testing
