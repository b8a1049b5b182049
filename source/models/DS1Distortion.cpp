#include "DS1Distortion.h"

namespace trakvel
{
DS1Distortion::DS1Distortion()
{
    ChainLayout chain;
    chain.addStage (inputStage);
    chain.addStage (limiterStage);
    chain.addGainClipToneVolume (gainStage, diodeStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
