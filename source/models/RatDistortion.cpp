#include "RatDistortion.h"

namespace trakvel
{
RatDistortion::RatDistortion()
{
    ChainLayout chain;
    chain.setStages (gainStage, diodeStage, filterStage, volumeStage);
    chain.setGainToneVolumeKnobs (gainStage, filterStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
