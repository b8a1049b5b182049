#pragma once

#include <array>

#include "dsp/DiodeStageOS.h"
#include "dsp/FxModuleBase.h"
#include "dsp/OversamplingBase2.h"

namespace trakvel
{
/** How a concrete model's stages are wired: the stages in signal order, which of them is the
    clipping stage, and where each knob's value goes. The pointers refer to the model's own
    members, so the layout lives exactly as long as the model. */
struct ChainLayout
{
    static constexpr int kMaxStages = 6;
    /** Knob parameters are indices 1 (Distortion), 2 (Tone) and 3 (Level); entry 0 is unused. */
    static constexpr int kNumKnobSlots = 4;

    std::array<FxModuleBase*, kMaxStages> stages {};
    int numStages = 0;

    FxModuleBase* clippingStage = nullptr;
    OversamplingBase2* clippingOversampler = nullptr;

    /** The stage recomputed when knob i changes, and the setting that knob i writes. */
    std::array<DspBase*, kNumKnobSlots> knobStages {};
    std::array<float*, kNumKnobSlots> knobSettings {};

    /** Level x levelScale is what the Level knob writes (a single-precision product). */
    float levelScale = 1.0f;

    void addStage (FxModuleBase& stage) { stages[static_cast<std::size_t> (numStages++)] = &stage; }

    template <typename Reader>
    void addClippingStage (DiodeStageOS<Reader>& stage)
    {
        addStage (stage);
        clippingStage = &stage;
        clippingOversampler = &stage;
    }

    void setKnob (int index, DspBase& stage, float& setting)
    {
        knobStages[static_cast<std::size_t> (index)] = &stage;
        knobSettings[static_cast<std::size_t> (index)] = &setting;
    }
};
} // namespace trakvel
