#include "RatDistortion.h"

namespace trakvel
{
RatDistortion::RatDistortion()
{
    ChainLayout chain;
    chain.addStage (gainStage);
    chain.addClippingStage (diodeStage);
    chain.addStage (filterStage);
    chain.addStage (volumeStage);
    chain.setKnob (kDistortion, gainStage, gainStage.knobValue);
    chain.setKnob (kTone, filterStage, filterStage.knobValue);
    chain.setKnob (kLevel, volumeStage, volumeStage.targetGain);
    chain.levelScale = kLevelScale;
    initialise ("RatDistortion", chain);
}
} // namespace trakvel
