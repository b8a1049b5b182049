#pragma once

#include "CircuitStage.h"

namespace trakvel
{
/** Heavy input buffer: a fixed, inverting second-order high-pass (poles near 3 Hz and 707 Hz,
    high-frequency gain about -57). No knob; designed by the model's update calls only. */
class DS1InputStage final : public CircuitStage<2>
{
public:
    AnalogDesign<2> analogDesign() const override;
};

/** Heavy gain network: DC blocked, close to unity with the Distortion knob at 0 and a middle band
    of about 22 at 1, through a 100 kohm reverse audio-taper pot. */
class DS1GainStage final : public CircuitStage<3>
{
public:
    AnalogDesign<3> analogDesign() const override;

    float knobValue = 0.5f;
};

/** Heavy tone network: a linear 20 kohm pot that blends a low-pass (knob 0) into a treble-leaning
    response (knob 1); the denominator does not depend on the knob. */
class DS1ToneStage final : public CircuitStage<2>
{
public:
    AnalogDesign<2> analogDesign() const override;

    float knobValue = 0.5f;
};
} // namespace trakvel
