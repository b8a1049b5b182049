#include "Distortion3Distortion.h"

namespace trakvel
{
Distortion3Distortion::Distortion3Distortion()
{
    ChainLayout chain;
    chain.setStages (gainStage, diodeStage, toneStage, volumeStage);
    chain.setGainToneVolumeKnobs (gainStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
