#pragma once

#include "FxBase.h"

namespace trakvel
{
struct DryCompanion;

/** Base of a complete pedal model, the object that the processor drives.

    Every model has the same five parameters: 0 bypass (engaged above 0), 1 distortion, 2 tone,
    3 level and 4 oversampling (oversamplingValue(k) of SteppedValues.h selects exponent k).
    Defaults live here once; a concrete model allocates the array and overrides
    processStereo/processMono (which do nothing here).

    Calling order that a model relies on:
    1. construction: stages built, parameters allocated, setParameter(i, default)
       for i = 0 to 4, then clearState() and resetSmoothing();
    2. preparation: setSampleRate(rate), then setBlockSize(max(host block size, 16384));
    3. re-initialisation: reset(), setParameter(i, value) for i = 0 to 4, updateAllParameters();
    4. per block: setParameter(i, v) for each changed control (updateParameter(i) on the active
       model only), then processStereo(left, right, n) or processMono(samples, n);
    5. clearState() alone drops the signal history without touching any setting.
    A block longer than the block size makes the model call setBlockSize(n) on itself first. */
class ModuleModel : public FxBase
{
public:
    enum ParameterIndex
    {
        kBypass = 0,
        kDistortion,
        kTone,
        kLevel,
        kNumOverSampling,
        kNumModelParameters
    };

    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

    /** Lends the dry path's alignment to the model's clipping stage for the next block, which runs
        it in its own loop when it can and marks it taken (see DryCompanion); null ends a loan.
        Audio thread. A model without a clipping stage ignores it. */
    virtual void lendDryCompanion (DryCompanion*) {}

    /** 1.0 for Bypass, 0.5 for the three knobs, 0.0 otherwise. */
    float getDefaultParameterValue (int index) const override;
};
} // namespace trakvel
