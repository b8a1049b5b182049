#include "CrunchBoxDistortion.h"

namespace trakvel
{
CrunchBoxDistortion::CrunchBoxDistortion()
{
    ChainLayout chain;
    chain.addGainClipToneVolume (gainStage, diodeStage, toneStage, volumeStage, kLevelScale);
    initialise ("CrunchBoxDistortion", chain);
}
} // namespace trakvel
