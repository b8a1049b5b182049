#pragma once

#include "dsp/lanes/Lanes.h"
#include "dsp/FxModuleBase.h"

namespace trakvel
{
/** A model's output level: the signal times a gain that glides linearly to targetGain.

    The owner writes targetGain (Level x the model's scale); the next block notices a new target
    and glides from the gain in use to it over the ramp length (1024 to 8192 samples by rate),
    one step per sample time for both channels. A target that changes during a glide restarts it
    from the current gain. After resetSmoothing() the gain is 0, so the first block ramps up.
    clearState() and update() do nothing. Allocation-free, in place. */
class VolumeStage final : public FxModuleBase
{
public:
    VolumeStage() { VolumeStage::resetSmoothing(); }

    void setSampleRate (float rate) override;
    void resetSmoothing() override;
    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

    /** One block of the stage, sample by sample on T (double or Lanes<2>), with the glide held
        in locals until finish() (see FxSZBaseOrder::Run). */
    class Run
    {
    public:
        explicit Run (VolumeStage& volume) : stage (volume)
        {
            stage.followTarget();
            rampCounter = stage.rampCounter;
            rampLength = stage.rampLength;
            gainStep = stage.gainStep;
            gain = stage.currentGain;
        }

        template <typename T>
        T step (T input)
        {
            if (rampCounter < rampLength)
            {
                ++rampCounter;
                gain += gainStep;
            }
            return timesFloat (input, gain);
        }

        void finish()
        {
            stage.rampCounter = rampCounter;
            stage.currentGain = gain;
        }

    private:
        VolumeStage& stage;
        int rampCounter, rampLength;
        float gainStep, gain;
    };

    Run stereoRun() { return Run (*this); }
    Run monoRun() { return Run (*this); }

    /** The gain to reach; written by the owning model. */
    float targetGain = 0.0f;

private:
    friend struct VolumeStageProbe;
    /** Starts a glide when the target moved since the last block (a NaN counts as moved). */
    void followTarget();

    int rampCounter = 0;
    int rampLength = 0;
    float gainStep = 0.0f;
    float currentGain = 0.0f;
    float lastTarget = 0.0f;
};

using Distortion3VolumeStage = VolumeStage;
using DS1VolumeStage = VolumeStage;
using CrunchBoxVolumeStage = VolumeStage;
using RatVolumeStage = VolumeStage;
} // namespace trakvel
