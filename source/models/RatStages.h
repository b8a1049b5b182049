#pragma once

#include "CircuitStage.h"

namespace trakvel
{
/** Pro gain network, non-inverting: unity at DC and at very high frequencies (and everywhere with
    the Distortion knob at 0); the band in between rises through a 100 kohm audio-taper pot. */
class RatGainStage final : public CircuitStage<3>
{
public:
    AnalogDesign<3> analogDesign() const override;

    float knobValue = 0.5f;
};

/** Pro filter: a first-order low-pass with unity DC gain whose cut-off the Tone knob moves from
    about 475 Hz (knob 0) to about 32 kHz (knob 1) through 1500 ohms plus a 100 kohm reverse
    audio-taper pot, against 3.3 nF. */
class RatFilterStage final : public CircuitStage<1>
{
public:
    AnalogDesign<1> analogDesign() const override;

    float knobValue = 0.5f;
};
} // namespace trakvel
