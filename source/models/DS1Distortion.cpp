#include "DS1Distortion.h"

namespace trakvel
{
DS1Distortion::DS1Distortion()
{
    ChainLayout chain;
    chain.addStage (inputStage);
    chain.addStage (limiterStage);
    chain.addStage (gainStage);
    chain.addClippingStage (diodeStage);
    chain.addStage (toneStage);
    chain.addStage (volumeStage);
    chain.setKnob (kDistortion, gainStage, gainStage.knobValue);
    chain.setKnob (kTone, toneStage, toneStage.knobValue);
    chain.setKnob (kLevel, volumeStage, volumeStage.targetGain);
    chain.levelScale = kLevelScale;
    initialise ("DS1Distortion", chain);
}
} // namespace trakvel
