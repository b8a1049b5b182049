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

/** A whole pedal model, engaged and past its fade-in, on stereo host blocks at 48 kHz. */
template <typename Model>
void modelStereo (benchmark::State& state)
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
        model.processStereo (left.data(), right.data(), kBlockSamples);

    runStereo (state, model, kInputAmplitude);
}
} // namespace

BENCHMARK_TEMPLATE (modelStereo, Distortion3Distortion)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (modelStereo, DS1Distortion)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (modelStereo, SuperLeadDistortion)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (modelStereo, CrunchBoxDistortion)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (modelStereo, RatDistortion)->ArgName ("exponent")->DenseRange (0, 3);
} // namespace trakvel::bench
