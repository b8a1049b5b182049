#pragma once

#include "CircuitStage.h"

namespace trakvel
{
/** Lead drive network: inverting, DC blocked, rolling off at high frequencies, with a middle band
    from below 1 (Distortion 0) to tens of thousands (Distortion 1) through a linear 1 Mohm
    divider. */
class SuperLeadDriveStage final : public CircuitStage<3>
{
public:
    AnalogDesign<3> analogDesign() const override;

    float knobValue = 0.5f;
};

/** Lead tone and level network: a linear 5 kohm tone divider and a linear 100 kohm level divider
    in one first-order network. Tone 1 is a flat gain equal to Level; lower Tone cuts the treble;
    Level 0 mutes. */
class SuperLeadToneStage final : public CircuitStage<1>
{
public:
    AnalogDesign<1> analogDesign() const override;

    float toneValue = 0.5f;
    float levelValue = 0.5f;
};
} // namespace trakvel
