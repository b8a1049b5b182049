#include "CrunchBoxDistortion.h"

namespace trakvel
{
CrunchBoxDistortion::CrunchBoxDistortion()
{
    ChainLayout chain;
    chain.addStage (gainStage);
    chain.addClippingStage (diodeStage);
    chain.addStage (toneStage);
    chain.addStage (volumeStage);
    chain.setKnob (kDistortion, gainStage, gainStage.knobValue);
    chain.setKnob (kTone, toneStage, toneStage.knobValue);
    chain.setKnob (kLevel, volumeStage, volumeStage.targetGain);
    chain.levelScale = kLevelScale;
    initialise ("CrunchBoxDistortion", chain);
}
} // namespace trakvel
