#pragma once

#include "DS1Stages.h"
#include "OpampLimiterStage.h"
#include "VolumeStage.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "PedalModel.h"

namespace trakvel
{
/** The "Heavy Distortion" pedal: fixed inverting order-2 input stage, op-amp limiter, order-3 gain
    stage (Distortion), diode clipping with the two-dimensional "HQXD1" tables, order-2 tone blend
    (Tone), inverting volume stage (Level x -1.2). */
class DS1Distortion : public PedalModel
{
public:
    DS1Distortion();

private:
    static constexpr float kLevelScale = -1.2f;

    DS1InputStage inputStage;
    OpampLimiterStage limiterStage;
    DS1GainStage gainStage;
    DS1DiodeStageOS diodeStage;
    DS1ToneStage toneStage;
    DS1VolumeStage volumeStage;
};
} // namespace trakvel
