#pragma once

#include "CircuitStage.h"

namespace trakvel
{
/** Classic gain network: DC blocked, unity at very high frequencies, a middle band that rises with
    the Distortion knob through a 1 Mohm audio-taper pot. */
class Distortion3GainStage final : public CircuitStage<3>
{
public:
    AnalogDesign<3> analogDesign() const override;

    float knobValue = 0.5f;
};

/** Classic tone network: DC gain exactly 0.5 at every knob position, falling treble that opens
    up as the Tone knob (a 20 kohm divider through toneTaper) rises. */
class Distortion3FilterStage final : public CircuitStage<3>
{
public:
    AnalogDesign<3> analogDesign() const override;

    float knobValue = 0.5f;
};
} // namespace trakvel
