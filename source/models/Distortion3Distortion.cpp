#include "Distortion3Distortion.h"

namespace trakvel
{
Distortion3Distortion::Distortion3Distortion()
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
    initialise ("Distortion3Distortion", chain);
}
} // namespace trakvel
