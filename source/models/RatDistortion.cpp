#include "RatDistortion.h"

namespace trakvel
{
RatDistortion::RatDistortion()
{
    ChainLayout chain;
    chain.addGainClipToneVolume (gainStage, diodeStage, filterStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
