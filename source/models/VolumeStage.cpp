#include "VolumeStage.h"

#include "dsp/RampLength.h"

namespace trakvel
{
void VolumeStage::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    rampLength = rampLengthForSampleRate (rate);
    rampCounter = rampLength;
}

void VolumeStage::resetSmoothing()
{
    rampCounter = 0;
    gainStep = 0.0f;
    currentGain = 0.0f;
    lastTarget = 0.0f;
}

void VolumeStage::followTarget()
{
    if (targetGain == lastTarget)
        return;
    lastTarget = targetGain;
    rampCounter = 0;
    if (rampLength > 0)
        gainStep = (targetGain - currentGain) / static_cast<float> (rampLength);
}

void VolumeStage::processStereo (float* left, float* right, int numSamples)
{
    Run run (*this);
    for (int n = 0; n < numSamples; ++n)
    {
        const DoublePair out = run.step (DoublePair::of (left[n], right[n]));
        left[n] = static_cast<float> (out.first());
        right[n] = static_cast<float> (out.second());
    }
    run.finish();
}

void VolumeStage::processMono (float* samples, int numSamples)
{
    Run run (*this);
    for (int n = 0; n < numSamples; ++n)
        samples[n] = static_cast<float> (run.step (static_cast<double> (samples[n])));
    run.finish();
}
} // namespace trakvel
