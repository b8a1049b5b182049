#pragma once

#include "ChangeScheduler.h"
#include "ProcessingPath.h"
#include "models/CrunchBoxDistortion.h"
#include "models/DS1Distortion.h"
#include "models/Distortion3Distortion.h"
#include "models/RatDistortion.h"
#include "models/SuperLeadDistortion.h"

namespace trakvel
{
/** The five pedal models, held by value for the processor's whole life, in model-index order:
    Classic, Heavy, Lead, Metal, Pro. */
class PedalModels
{
public:
    ProcessingPath::Models all() noexcept { return { &classic, &heavy, &lead, &metal, &pro }; }
    ChangeScheduler::Pedals pedals() noexcept { return { &classic, &heavy, &lead, &metal, &pro }; }

private:

    Distortion3Distortion classic;
    DS1Distortion heavy;
    SuperLeadDistortion lead;
    CrunchBoxDistortion metal;
    RatDistortion pro;
};
} // namespace trakvel
