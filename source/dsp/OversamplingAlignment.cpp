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

    filters.alignSecondChannel();
    runPipelinedOversampling<DoublePair> (
        numSamples, oversamplingFactorForExponent (activeExponent),
        [left, right] (int n) { return DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n])); },
        [left, right] (int n, DoublePair out)
        {
            left[n] = static_cast<float> (out.first());
            right[n] = static_cast<float> (out.second());
        },
        [this] (DoublePair v) { return filters.upFilterAligned (v); },
        [this] (DoublePair v) { return filters.downFilterAligned (v); });
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    runPipelinedOversampling<double> (
        numSamples, oversamplingFactorForExponent (activeExponent), [samples] (int n) { return static_cast<double> (samples[n]); },
        [samples] (int n, double out) { samples[n] = static_cast<float> (out); },
        [this] (double v)
        {
            filters.upFilter (v);
            return v;
        },
        [this] (double v)
        {
            filters.downFilter (v);
            return v;
        });
}
} // namespace trakvel
