#pragma once

#include <atomic>

#include "models/PedalModel.h"
#include "models/VolumeStage.h"

namespace trakvel
{
/** A pedal model's fade and oversampling hand-over, read by tests on the audio thread or while no
    block is being processed. */
struct PedalModelProbe
{
    static int fadeLength (const PedalModel& model) { return model.fadeLength; }
    static float fadeStep (const PedalModel& model) { return model.fadeStep; }

    /** The exponent that parameter 4 asks for (it becomes active when a change finishes, or at
        updateAllParameters). */
    static int oversamplingExponent (const PedalModel& model) { return model.oversamplingExponent.load (std::memory_order_relaxed); }

    /** True while the model has reached silence for the latest oversampling change and waits
        for finishOversamplingChange() to apply it. */
    static bool isSilent (const PedalModel& model)
    {
        const auto latest = model.changeRequested.load (std::memory_order_acquire);
        return model.silentFor.load (std::memory_order_acquire) == latest
               && model.changeApplied.load (std::memory_order_acquire) != latest;
    }

    /** True from updateParameter(4) until the audio thread has taken up the applied change. */
    static bool isOversamplingChangePending (const PedalModel& model)
    {
        return model.changeApplied.load (std::memory_order_acquire) != model.changeRequested.load (std::memory_order_acquire)
               || model.handledRequest != model.finishedRequest;
    }

    /** The model's clipping stage, to be read through the probes of its own type. */
    static const FxModuleBase& clippingStage (const PedalModel& model) { return *model.layout.clippingStage; }

    /** What the Level knob last wrote into its stage (Level x the model's level scale). */
    static float levelSetting (const PedalModel& model) { return *model.layout.knobSettings[ModuleModel::kLevel]; }
};

struct VolumeStageProbe
{
    static int rampLength (const VolumeStage& stage) { return stage.rampLength; }
    static float currentGain (const VolumeStage& stage) { return stage.currentGain; }
};
} // namespace trakvel
