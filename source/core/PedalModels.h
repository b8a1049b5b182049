#pragma once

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

    /** Message thread: starts the oversampling timers that the audio thread asked for. */
    void startRequestedTimers()
    {
        for (auto* model : pedals())
            model->startRequestedTimer();
    }

    /** For offline rendering, which runs no message loop: one tick of every model's running
        oversampling timer, as the message thread would give it every 100 ms. */
    void tickRunningTimers()
    {
        for (auto* model : pedals())
        {
            model->startRequestedTimer();
            if (model->isTimerRunning())
                model->timerCallback();
        }
    }

private:
    std::array<PedalModel*, kNumModels> pedals() noexcept { return { &classic, &heavy, &lead, &metal, &pro }; }

    Distortion3Distortion classic;
    DS1Distortion heavy;
    SuperLeadDistortion lead;
    CrunchBoxDistortion metal;
    RatDistortion pro;
};
} // namespace trakvel
