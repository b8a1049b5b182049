#pragma once

#include "Distortion3Stages.h"
#include "VolumeStage.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "PedalModel.h"

namespace trakvel
{
/** The "Classic Distortion" pedal: order-3 gain stage (Distortion), diode clipping with the one-
    dimensional "CQXD1" table, order-3 tone stage (Tone), volume stage (Level x 1.6). */
class Distortion3Distortion : public PedalModel
{
public:
    Distortion3Distortion();

private:
    static constexpr float kLevelScale = 1.6f;

    Distortion3GainStage gainStage;
    Distortion3DiodeStageOS diodeStage;
    Distortion3FilterStage toneStage;
    Distortion3VolumeStage volumeStage;
};
} // namespace trakvel
