#include "SuperLeadDistortion.h"

namespace trakvel
{
SuperLeadDistortion::SuperLeadDistortion()
{
    ChainLayout chain;
    chain.setStages (driveStage, diodeStage, toneStage, outputStage);
    chain.setKnob (kDistortion, driveStage, driveStage.knobValue);
    chain.setKnob (kTone, toneStage, toneStage.toneValue);
    chain.setKnob (kLevel, toneStage, toneStage.levelValue);
    initialise (chain);
}
} // namespace trakvel
