#include "CrunchBoxDistortion.h"

namespace trakvel
{
CrunchBoxDistortion::CrunchBoxDistortion()
{
    ChainLayout chain;
    chain.addGainClipToneVolume (gainStage, diodeStage, toneStage, volumeStage, kLevelScale);
    initialise (chain);
}
} // namespace trakvel
