#include "CrunchBoxDistortion.h"

namespace trakvel
{
CrunchBoxDistortion::CrunchBoxDistortion()
{
    ChainLayout chain;
    chain.setStages (gainStage, diodeStage, toneStage, volumeStage);
    chain.setGainToneVolumeKnobs (gainStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
