#pragma once

#include "RatStages.h"
#include "VolumeStage.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "PedalModel.h"

namespace trakvel
{
/** The "Pro Distortion" pedal: non-inverting order-3 gain stage (Distortion), diode clipping with the
    one-dimensional "PQXD1" table, order-1 low-pass filter stage (Tone), volume stage (Level x 0.55). */
class RatDistortion : public PedalModel
{
public:
    RatDistortion();

private:
    static constexpr float kLevelScale = 0.55f;

    RatGainStage gainStage;
    RatDiodeStageOS diodeStage;
    RatFilterStage filterStage;
    RatVolumeStage volumeStage;
};
} // namespace trakvel
