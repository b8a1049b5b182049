#include "BenchSignal.h"
#include "models/CrunchBoxDistortion.h"
#include "models/DS1Distortion.h"
#include "models/Distortion3Distortion.h"
#include "models/RatDistortion.h"
#include "models/SuperLeadDistortion.h"

namespace trakvel::bench
{
namespace
{
constexpr float kHostRate = 48000.0f;
constexpr int kModelBlockSize = 16384;
constexpr float kInputAmplitude = 0.3f;

/** A whole pedal model, engaged and past its fade-in, on host blocks at 48 kHz: both channels
    (stereo) or the first one alone (mono). */
template <typename Model, bool stereo>
void model (benchmark::State& state)
{
    Model model;
    model.setSampleRate (kHostRate);
    model.setBlockSize (kModelBlockSize);
    model.reset();
    model.setParameter (ModuleModel::kBypass, 1.0f);
    model.setParameter (ModuleModel::kDistortion, 0.7f);
    model.setParameter (ModuleModel::kTone, 0.5f);
    model.setParameter (ModuleModel::kLevel, 0.5f);
    model.setParameter (ModuleModel::kNumOverSampling, static_cast<float> (state.range (0)) / 3.0f);
    model.updateAllParameters();

    // Past the fade-in, on guitar-level input that the gain stages drive into the clipping stage.
    auto left = testBlock (kInputAmplitude, 0.0f), right = testBlock (kInputAmplitude, 1.0f);
    while (model.getFadeState() != FadeState::Engaged)
    {
        if constexpr (stereo)
            model.processStereo (left.data(), right.data(), kBlockSamples);
        else
            model.processMono (left.data(), kBlockSamples);
    }

    if constexpr (stereo)
        runStereo (state, model, kInputAmplitude);
    else
        runMono (state, model, kInputAmplitude);
}

template <typename Model>
void modelStereo (benchmark::State& state) { model<Model, true> (state); }

template <typename Model>
void modelMono (benchmark::State& state) { model<Model, false> (state); }
} // namespace

// The mono and stereo case of a pedal and factor differ only in the layout (BenchMain prints their ratio).
#define TRAKVEL_MODEL_BENCHMARKS(Model) \
    BENCHMARK_TEMPLATE (modelStereo, Model)->ArgName ("exponent")->DenseRange (0, 3); \
    BENCHMARK_TEMPLATE (modelMono, Model)->ArgName ("exponent")->DenseRange (0, 3);

TRAKVEL_MODEL_BENCHMARKS (Distortion3Distortion)
TRAKVEL_MODEL_BENCHMARKS (DS1Distortion)
TRAKVEL_MODEL_BENCHMARKS (SuperLeadDistortion)
TRAKVEL_MODEL_BENCHMARKS (CrunchBoxDistortion)
TRAKVEL_MODEL_BENCHMARKS (RatDistortion)
} // namespace trakvel::bench
