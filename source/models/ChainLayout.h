#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "VolumeStage.h"
#include "dsp/clipper/DiodeStageOS.h"
#include "dsp/FxModuleBase.h"
#include "dsp/ModuleModel.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/StagesTogether.h"

namespace trakvel
{
template <typename Stage>
struct IsClippingStage : std::false_type
{
};

template <typename Reader>
struct IsClippingStage<DiodeStageOS<Reader>> : std::true_type
{
};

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

    /** Each runs a run of stages on a block in one loop (right null: mono), the same bit for bit
        as running them in turn (see StagesTogether.h): every stage, while the clipping stage is
        not oversampling, and else, on mono blocks, the stages before it and the stages after it. */
    using StagesRunner = void (*) (const ChainLayout&, float* left, float* right, int numSamples);
    using MonoStagesRunner = void (*) (const ChainLayout&, float* samples, int numSamples);
    StagesRunner runAllTogether = nullptr;
    MonoStagesRunner runBeforeClipping = nullptr;
    MonoStagesRunner runAfterClipping = nullptr;
    /** While the clipping stage oversamples, a stereo block through every stage in the clipping
        stage's own loop (see DiodeStageOS::processStereoAround). */
    StagesRunner runAroundClipping = nullptr;

    /** Stages a solved table on the clipping stage (DiodeStageOS::stageSolvedTable). */
    using TableStager = void (*) (FxModuleBase& clippingStage);
    TableStager stageSolvedTable = nullptr;

    /** Calls fn(stage) for every stage in signal order. */
    template <typename Fn>
    void forEachStage (Fn&& fn) const
    {
        for (int i = 0; i < numStages; ++i)
            fn (*stages[static_cast<std::size_t> (i)]);
    }

    /** The stages in signal order; one of them is the clipping stage. */
    template <typename... Stages>
    void setStages (Stages&... chainStages)
    {
        (add (chainStages), ...);
        constexpr std::size_t count = sizeof...(Stages), clipping = clippingIndex<Stages...>();
        static_assert (clipping < count, "one of the stages clips");
        runAllTogether = &runTogether<0, count, Stages...>;
        runBeforeClipping = &runMonoTogether<0, clipping, Stages...>;
        runAfterClipping = &runMonoTogether<clipping + 1, count - clipping - 1, Stages...>;
        runAroundClipping = &runAround<clipping, Stages...>;
    }

    void setKnob (int index, DspBase& stage, float& setting)
    {
        knobStages[static_cast<std::size_t> (index)] = &stage;
        knobSettings[static_cast<std::size_t> (index)] = &setting;
    }

    /** The usual pedal's knobs: Distortion on the gain stage, Tone on the tone stage, and
        Level x volumeScale on the volume stage. */
    template <typename GainStage, typename ToneStage>
    void setGainToneVolumeKnobs (GainStage& gain, ToneStage& tone, VolumeStage& volume, float volumeScale)
    {
        setKnob (ModuleModel::kDistortion, gain, gain.knobValue);
        setKnob (ModuleModel::kTone, tone, tone.knobValue);
        setKnob (ModuleModel::kLevel, volume, volume.targetGain);
        levelScale = volumeScale;
    }

private:
    void add (FxModuleBase& stage) { stages[static_cast<std::size_t> (numStages++)] = &stage; }

    template <typename Reader>
    void add (DiodeStageOS<Reader>& stage)
    {
        stages[static_cast<std::size_t> (numStages++)] = &stage;
        clippingStage = &stage;
        clippingOversampler = &stage;
        stageSolvedTable = [] (FxModuleBase& clipping) { static_cast<DiodeStageOS<Reader>&> (clipping).stageSolvedTable(); };
    }

    template <typename... Stages>
    static constexpr std::size_t clippingIndex()
    {
        constexpr bool clips[] = { IsClippingStage<Stages>::value... };
        std::size_t i = 0;
        while (i < sizeof...(Stages) && ! clips[i])
            ++i;
        return i;
    }

    /** Runs stages first .. first + count - 1 of Stages together, on any block or on mono blocks
        only (which compiles the mono loop alone). */
    template <std::size_t first, std::size_t count, typename... Stages>
    static void runTogether (const ChainLayout& layout, float* left, float* right, int numSamples)
    {
        withStages<first, Stages...> (layout, [=] (auto&... chain) { together::run (left, right, numSamples, chain...); },
                                      std::make_index_sequence<count> {});
    }

    template <std::size_t first, std::size_t count, typename... Stages>
    static void runMonoTogether (const ChainLayout& layout, float* samples, int numSamples)
    {
        withStages<first, Stages...> (layout, [=] (auto&... chain) { together::runMono (samples, numSamples, chain...); },
                                      std::make_index_sequence<count> {});
    }

    /** fn (stage first, stage first + 1, ...) for the indices I. */
    template <std::size_t first, typename... Stages, typename Fn, std::size_t... I>
    static void withStages (const ChainLayout& layout, Fn fn, std::index_sequence<I...>)
    {
        fn (stage<first + I, Stages...> (layout)...);
    }

    template <std::size_t index, typename... Stages>
    static std::tuple_element_t<index, std::tuple<Stages...>>& stage (const ChainLayout& layout)
    {
        return static_cast<std::tuple_element_t<index, std::tuple<Stages...>>&> (*layout.stages[index]);
    }

    template <std::size_t clipping, typename... Stages>
    static void runAround (const ChainLayout& layout, float* left, float* right, int numSamples)
    {
        runAround<clipping, Stages...> (layout, left, right, numSamples, std::make_index_sequence<clipping> {},
                                        std::make_index_sequence<sizeof...(Stages) - clipping - 1> {});
    }

    template <std::size_t clipping, typename... Stages, std::size_t... B, std::size_t... A>
    static void runAround (const ChainLayout& layout, float* left, float* right, int numSamples, std::index_sequence<B...>,
                           std::index_sequence<A...>)
    {
        auto before = std::make_tuple (stage<B, Stages...> (layout).stereoRun()...);
        auto after = std::make_tuple (stage<clipping + 1 + A, Stages...> (layout).stereoRun()...);
        stage<clipping, Stages...> (layout).processStereoAround (left, right, numSamples, together::frameThrough (before),
                                                                 together::frameThrough (after));
        std::apply ([] (auto&... run) { (run.finish(), ...); }, before);
        std::apply ([] (auto&... run) { (run.finish(), ...); }, after);
    }
};
} // namespace trakvel
