#include "DS1Distortion.h"

namespace trakvel
{
DS1Distortion::DS1Distortion()
{
    ChainLayout chain;
    chain.setStages (inputStage, limiterStage, gainStage, diodeStage, toneStage, volumeStage);
    chain.setGainToneVolumeKnobs (gainStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
