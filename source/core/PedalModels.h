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
/** The five pedal models, two instances of each (the one played and its spare, see
    ProcessingPath), held by value for the processor's whole life, in model-index order: Classic,
    Heavy, Lead, Metal, Pro. */
class PedalModels
{
public:
    ProcessingPath::Instances instances() noexcept { return { sets[0].all(), sets[1].all() }; }

    /** Every instance, the first set's first. */
    ChangeScheduler::Pedals pedals() noexcept
    {
        auto& [a, b] = sets;
        return { &a.classic, &a.heavy, &a.lead, &a.metal, &a.pro, &b.classic, &b.heavy, &b.lead, &b.metal, &b.pro };
    }

private:
    struct Set
    {
        ProcessingPath::Models all() noexcept { return { &classic, &heavy, &lead, &metal, &pro }; }

        Distortion3Distortion classic;
        DS1Distortion heavy;
        SuperLeadDistortion lead;
        CrunchBoxDistortion metal;
        RatDistortion pro;
    };
    std::array<Set, 2> sets;
};
} // namespace trakvel
