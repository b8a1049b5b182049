#include "OversamplingAlignment.h"
#include "PipelinedOversampling.h"

namespace trakvel
{
namespace
{
    auto readPair (const float* left, const float* right)
    {
        return [left, right] (int n) { return DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n])); };
    }

    auto writePair (float* left, float* right)
    {
        return [left, right] (int n, DoublePair out)
        {
            left[n] = static_cast<float> (out.first());
            right[n] = static_cast<float> (out.second());
        };
    }
} // namespace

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
        runPipelined<DoublePair> (numSamples, readPair (left, right), writePair (left, right), separateSteps<DoublePair>());
}

void OversamplingAlignment::processStereoWide (float* left, float* right, int numSamples)
{
    runPipelined<DoublePair> (numSamples, readPair (left, right), writePair (left, right),
                              [this] (DoublePair a, DoublePair b, DoublePair& upped, DoublePair& filtered)
                                  __attribute__ ((always_inline)) { filters.upDownFilterPairs (a, b, upped, filtered); });
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    runPipelined<double> (
        numSamples, [samples] (int n) { return static_cast<double> (samples[n]); },
        [samples] (int n, double out) { samples[n] = static_cast<float> (out); }, separateSteps<double>());
}
} // namespace trakvel
