#include "VolumeStage.h"

#include "dsp/RampLength.h"
#include "dsp/StagesTogether.h"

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

void VolumeStage::processStereo (float* left, float* right, int numSamples) { together::run (left, right, numSamples, *this); }

void VolumeStage::processMono (float* samples, int numSamples) { together::run (samples, nullptr, numSamples, *this); }
} // namespace trakvel
