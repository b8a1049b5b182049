/*
 * Passes a signal up and straight back down through the oversampling filters, choosing the widest
 * stereo step the processor supports. update() must have set the active exponent first, since it
 * selects both the factor and the coefficients.
 */
#include "OversamplingAlignment.h"

namespace trakvel
{
void OversamplingAlignment::update()
{
    // The request itself stays uncapped: 3 runs as 2 at 96000 Hz and as 3 again after an update at
    // 48000 Hz.
    activeExponent = limitOversamplingExponent (requestedExponent, sampleRate);
    filters.load (oversamplingCoefficientsForExponent (activeExponent));
}

void OversamplingAlignment::processStereo (float* left, float* right, int numSamples)
{
    if (activeExponent == 0)
        return;

    arrangeForStereo();
    if (instructionSet() >= InstructionSet::avx)
        processStereoWide (left, right, numSamples);
    else
        runPipelinedOversampling<Lanes<2>> (numSamples, getActiveFactor(), stereoSection<false> (left, right));
}

void OversamplingAlignment::processStereoWide (float* left, float* right, int numSamples)
{
    runPipelinedOversampling<Lanes<2>> (numSamples, getActiveFactor(), stereoSection<true> (left, right));
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    filters.arrangeForMonoPipeline (getActiveFactor());
    runPipelinedOversampling<double> (numSamples, getActiveFactor(), monoSection (samples));
    // Without this the next stereo block would find the first channel's down history in the second
    // channel's up lane.
    filters.endMonoPipeline();
}
} // namespace trakvel
