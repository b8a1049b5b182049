#pragma once

#include "FxModuleBase.h"
#include "OversamplingFilters.h"
#include "PipelinedOversampling.h"
#include "WideSteps.h"

namespace trakvel
{
/** Shifts the dry signal exactly as a diode stage's oversampled section shifts the wet one: the
    same zero stuffing, up filter and down filter, with nothing in between, so dry and wet line up
    at every factor.

    Contract: the owner sets the host rate, then (whenever the factor is applied) clearState(),
    setOversamplingExponent() and update(); update() caps a copy of the requested exponent by the
    host rate like a diode stage does and loads its filter without clearing the histories. With
    the active exponent 0 the buffers are left untouched. In place, allocation-free. */
class OversamplingAlignment : public FxModuleBase
{
public:
    OversamplingAlignment() = default;

    void clearState() override { filters.clear(); }
    void resetSmoothing() override { filters.load (oversamplingCoefficientsForExponent (0)); }
    void update() override;

    void setOversamplingExponent (int exponent) { requestedExponent = exponent; }
    int getRequestedOversamplingExponent() const { return requestedExponent; }
    int getActiveOversamplingExponent() const { return activeExponent; }

    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

private:
    /** The zero stuffing, up filter, down filter and decimation of one block. */
    template <typename T, typename Read, typename Write, typename UpDown>
    [[gnu::always_inline]] void runPipelined (int numSamples, Read read, Write write, UpDown upDown)
    {
        runPipelinedOversampling<T> (
            numSamples, oversamplingFactorForExponent (activeExponent), read, write,
            [this] (T v) { return filters.upStep (v); }, [] (T*, int) {}, [this] (T v) { return filters.downStep (v); }, upDown);
    }

    TRAKVEL_WIDE_STEPS_TARGET void processStereoWide (float* left, float* right, int numSamples);

    int requestedExponent = 0;
    int activeExponent = 0;
    OversamplingFilters filters;
    const bool wideSteps = useWideSteps();
};
} // namespace trakvel
