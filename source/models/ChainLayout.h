#pragma once

#include <array>

#include "VolumeStage.h"
#include "dsp/DiodeStageOS.h"
#include "dsp/FxModuleBase.h"
#include "dsp/ModuleModel.h"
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
    static constexpr int kNumKnobSlots = ModuleModel::kLevel + 1;

    std::array<FxModuleBase*, kMaxStages> stages {};
    int numStages = 0;

    FxModuleBase* clippingStage = nullptr;
    OversamplingBase2* clippingOversampler = nullptr;

    /** The stage recomputed when knob i changes, and the setting that knob i writes. */
    std::array<DspBase*, kNumKnobSlots> knobStages {};
    std::array<float*, kNumKnobSlots> knobSettings {};

    /** Level x levelScale is what the Level knob writes (a single-precision product). */
    float levelScale = 1.0f;

    /** Calls fn(stage) for every stage in signal order. */
    template <typename Fn>
    void forEachStage (Fn&& fn) const
    {
        for (int i = 0; i < numStages; ++i)
            fn (*stages[static_cast<std::size_t> (i)]);
    }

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

    /** The usual pedal: a gain stage on the Distortion knob, the clipping stage, a tone stage on
        the Tone knob and a volume stage on Level x scale, in that order. */
    template <typename GainStage, typename Reader, typename ToneStage>
    void addGainClipToneVolume (GainStage& gain, DiodeStageOS<Reader>& clipping, ToneStage& tone, VolumeStage& volume,
                                float volumeScale)
    {
        addStage (gain);
        addClippingStage (clipping);
        addStage (tone);
        addStage (volume);
        setKnob (ModuleModel::kDistortion, gain, gain.knobValue);
        setKnob (ModuleModel::kTone, tone, tone.knobValue);
        setKnob (ModuleModel::kLevel, volume, volume.targetGain);
        levelScale = volumeScale;
    }
};
} // namespace trakvel
