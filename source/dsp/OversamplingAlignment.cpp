#include "OversamplingAlignment.h"
#include "PipelinedOversampling.h"

namespace trakvel
{
void OversamplingAlignment::update()
{
    activeExponent = limitOversamplingExponent (requestedExponent, sampleRate);
    filters.load (oversamplingCoefficientsForExponent (activeExponent));
}

void OversamplingAlignment::processStereo (float* left, float* right, int numSamples)
{
    if (activeExponent == 0)
        return;

    filters.arrangeForPipeline (oversamplingFactorForExponent (activeExponent));
    if (wideSteps)
        processStereoWide (left, right, numSamples);
    else
        runPipelined<DoublePair> (numSamples, readStereo (left, right), writeStereo (left, right), filters.separateSteps<DoublePair>());
}

void OversamplingAlignment::processStereoWide (float* left, float* right, int numSamples)
{
    runPipelined<DoublePair> (numSamples, readStereo (left, right), writeStereo (left, right),
                              filters.fourLaneSteps());
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    runPipelined<double> (
        numSamples, [samples] (int n) { return static_cast<double> (samples[n]); },
        [samples] (int n, double out) { samples[n] = static_cast<float> (out); }, filters.separateSteps<double>());
}
} // namespace trakvel
