#include "Distortion3Distortion.h"

namespace trakvel
{
Distortion3Distortion::Distortion3Distortion()
{
    ChainLayout chain;
    chain.addGainClipToneVolume (gainStage, diodeStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
