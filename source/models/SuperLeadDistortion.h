#pragma once

#include "FixedGainStage.h"
#include "SuperLeadStages.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "PedalModel.h"

namespace trakvel
{
/** The "Lead Distortion" pedal: very high-gain order-3 drive stage (Distortion), diode clipping with
    the two-dimensional "LQXD1" tables, an order-1 tone network in which both Tone and Level are circuit
    values, and a fixed inverting output factor of -0.6. It has no volume stage: a Level change reaches
    the output through the tone stage's coefficient glide. */
class SuperLeadDistortion : public PedalModel
{
public:
    SuperLeadDistortion();

private:
    static constexpr float kOutputGain = -0.6f;

    SuperLeadDriveStage driveStage;
    SuperLeadDiodeStageOS diodeStage;
    SuperLeadToneStage toneStage;
    FixedGainStage outputStage { kOutputGain };
};
} // namespace trakvel
