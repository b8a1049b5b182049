#pragma once

#include "FxModuleBase.h"
#include "OpampLimiter.h"
#include "OversamplingBase2.h"

namespace trakvel
{
/** The diode clipping stage of a pedal model: zero stuffing to the running rate, up filter,
    op-amp limiter, the model's diode table, down filter and decimation back to the host rate.
    The five models differ only in their table reader (Reader, which names its tag).

    Contract: the stage needs setSampleRate() and then applyOversampling() before audio runs
    through it; setOversamplingExponent() only records a request, which applyOversampling() caps
    by the host rate and brings into use, clearing every history and loading the table of the new
    running rate at once. reset() keeps the active exponent, the coefficients and the current
    table. Processing is in place, per sample in double precision, allocation-free; each element
    takes the sub-samples strictly in order, so running a sub-sample through the whole chain
    before the next equals running all of them through each element in turn. */
template <typename Reader>
class DiodeStageOS final : public FxModuleBase, public OversamplingBase2
{
public:
    DiodeStageOS()
    {
        DiodeStageOS::clearState();
        DiodeStageOS::resetSmoothing();
    }

    void setSampleRate (float rate) override
    {
        DspBase::setSampleRate (rate);
        reader.setSampleRate (rate);
        tableValid = reader.setTableName (Reader::kTableTag, false);
        setBaseRate (rate);
    }

    void clearState() override
    {
        reader.clearState();
        clearOversamplerState();
    }

    void resetSmoothing() override
    {
        reader.resetSmoothing();
        resetOversamplerSmoothing();
    }

    void update() override
    {
        reader.update();
        reader.swapTable();
    }

    void applyOversampling() override
    {
        limitExponentToRate();
        reader.setOversamplingExponent (getRequestedOversamplingExponent());
        OversamplingBase2::applyOversampling();
        clearState();
        update();
    }

    void processMono (float* samples, int numSamples) override
    {
        if (! isOversamplingEnabled())
        {
            for (int n = 0; n < numSamples; ++n)
            {
                double s = static_cast<double> (samples[n]);
                limiter.processSample (s);
                reader.processSample (s);
                samples[n] = static_cast<float> (s);
            }
            return;
        }

        const int factor = oversamplingFactorForExponent (getActiveOversamplingExponent());
        for (int n = 0; n < numSamples; ++n)
        {
            double out = static_cast<double> (factor) * static_cast<double> (samples[n]);
            processSubSample (out);
            for (int k = 1; k < factor; ++k)
            {
                double zero = 0.0;
                processSubSample (zero);
            }
            samples[n] = static_cast<float> (out);
        }
    }

    void processStereo (float* left, float* right, int numSamples) override
    {
        if (! isOversamplingEnabled())
        {
            for (int n = 0; n < numSamples; ++n)
            {
                double l = static_cast<double> (left[n]);
                double r = static_cast<double> (right[n]);
                limiter.processSamplePair (l, r);
                reader.processSamplePair (l, r);
                left[n] = static_cast<float> (l);
                right[n] = static_cast<float> (r);
            }
            return;
        }

        const int factor = oversamplingFactorForExponent (getActiveOversamplingExponent());
        const DoublePair gain = DoublePair::broadcast (static_cast<double> (factor));
        filters.alignSecondChannel();
        for (int n = 0; n < numSamples; ++n)
        {
            const DoublePair out =
                processSubSamplePair (gain * DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n])));
            for (int k = 1; k < factor; ++k)
                processSubSamplePair (DoublePair::broadcast (0.0));
            left[n] = static_cast<float> (out.first());
            right[n] = static_cast<float> (out.second());
        }
    }

    /** The result of the last setTableName on the reader (false: it reads a silent stand-by). */
    bool isTableValid() const { return tableValid; }
    const Reader& getReader() const { return reader; }

private:
    void processSubSample (double& s)
    {
        filters.upFilter (s);
        limiter.processSample (s);
        reader.processSample (s);
        filters.downFilter (s);
    }

    DoublePair processSubSamplePair (DoublePair s)
    {
        const DoublePair up = filters.upFilterAligned (s);
        double l = up.first();
        double r = up.second();
        limiter.processSamplePair (l, r);
        reader.processSamplePair (l, r);
        return filters.downFilterAligned (DoublePair::of (l, r));
    }

    Reader reader;
    OpampLimiter limiter;
    bool tableValid = false;
};
} // namespace trakvel
