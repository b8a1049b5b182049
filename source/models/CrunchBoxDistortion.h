#pragma once

#include "CrunchBoxStages.h"
#include "VolumeStage.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "PedalModel.h"

namespace trakvel
{
/** The "Metal Distortion" pedal: inverting order-4 gain stage (Distortion), diode clipping with the
    one-dimensional "MQXD1" table, order-2 low-pass tone stage (Tone), inverting volume stage (Level x
    -0.3). */
class CrunchBoxDistortion : public PedalModel
{
public:
    CrunchBoxDistortion();

private:
    static constexpr float kLevelScale = -0.3f;

    CrunchBoxGainStageMK2 gainStage;
    CrunchBoxDiodeStageOS diodeStage;
    CrunchBoxToneStage toneStage;
    CrunchBoxVolumeStage volumeStage;
};
} // namespace trakvel
