#pragma once

#include "CircuitStage.h"

namespace trakvel
{
/** Metal gain network, the only fourth-order stage: inverting, DC blocked, rolling off at high
    frequencies, with a middle band from about 7.7 (Distortion 0) to several thousand
    (Distortion 1) through a linear 100 kohm divider. */
class CrunchBoxGainStageMK2 final : public CircuitStage<4>
{
public:
    AnalogDesign<4> analogDesign() const override;

    float knobValue = 0.5f;
};

/** Metal tone network: a low-pass with unity DC gain whose cut-off rises with the Tone knob
    (100 ohms plus a 10 kohm reverse audio-taper pot). */
class CrunchBoxToneStage final : public CircuitStage<2>
{
public:
    AnalogDesign<2> analogDesign() const override;

    float knobValue = 0.5f;
};
} // namespace trakvel
