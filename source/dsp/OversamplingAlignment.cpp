#include "OversamplingAlignment.h"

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

    const int factor = oversamplingFactorForExponent (activeExponent);
    const DoublePair gain = DoublePair::broadcast (static_cast<double> (factor));
    const DoublePair zero = DoublePair::broadcast (0.0);
    filters.alignSecondChannel();
    for (int n = 0; n < numSamples; ++n)
    {
        const DoublePair out = filters.downFilterAligned (
            filters.upFilterAligned (gain * DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n]))));
        for (int k = 1; k < factor; ++k)
            filters.downFilterAligned (filters.upFilterAligned (zero));
        left[n] = static_cast<float> (out.first());
        right[n] = static_cast<float> (out.second());
    }
}

void OversamplingAlignment::processMono (float* samples, int numSamples)
{
    if (activeExponent == 0)
        return;

    const int factor = oversamplingFactorForExponent (activeExponent);
    for (int n = 0; n < numSamples; ++n)
    {
        double out = static_cast<double> (factor) * static_cast<double> (samples[n]);
        filters.upFilter (out);
        filters.downFilter (out);
        for (int k = 1; k < factor; ++k)
        {
            double zero = 0.0;
            filters.upFilter (zero);
            filters.downFilter (zero);
        }
        samples[n] = static_cast<float> (out);
    }
}
} // namespace trakvel
