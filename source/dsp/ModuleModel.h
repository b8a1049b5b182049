#pragma once

#include <juce_events/juce_events.h>

#include "FxBase.h"

namespace trakvel
{
/** Base of a complete pedal model, the object that the processor drives.

    Every model has the same five parameters: 0 "Bypass" (engaged above 0), 1 "Distortion",
    2 "Tone", 3 "Level" and 4 "NumOverSampling" (value k/3 selects oversampling exponent k).
    Names and defaults live here once; a concrete model allocates the array, sets its own type name
    and overrides processStereo/processMono (which do nothing here). The ActionBroadcaster base
    exists with the model but never sends a message.

    Calling order that a model relies on:
    1. construction: stages built, parameters allocated, type name set, setParameter(i, default)
       for i = 0 to 4, then clearState() and resetSmoothing();
    2. preparation: setSampleRate(rate), then setBlockSize(max(host block size, 16384));
    3. re-initialisation: reset(), setParameter(i, value) for i = 0 to 4, updateAllParameters();
    4. per block: setParameter(i, v) for each changed control (updateParameter(i) on the active
       model only), then processStereo(left, right, n) or processMono(samples, n);
    5. clearState() alone drops the signal history without touching any setting.
    A block longer than the block size makes the model call setBlockSize(n) on itself first. */
class ModuleModel : public FxBase, public juce::ActionBroadcaster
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

    /** "Bypass", "Distortion", "Tone", "Level", "NumOverSampling"; empty for other indices. */
    const char* getParameterName (int index) const override;

    /** 1.0 for Bypass, 0.5 for the three knobs, 0.0 otherwise. */
    float getDefaultParameterValue (int index) const override;

    /** Oversampling exponent of a "NumOverSampling" value: floor(value x 3) in double precision,
        so that the floats 1/3 and 2/3 select 1 and 2 and 1.0 selects 3. */
    static int oversamplingExponentFromValue (float value);

protected:
    ModuleModel() { setTypeName ("ModuleModel"); }
};
} // namespace trakvel
