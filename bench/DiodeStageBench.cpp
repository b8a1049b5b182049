
#include "BenchSignal.h"
#include "dsp/DiodeStagesOS.h"

namespace trakvel::bench
{
namespace
{
template <typename Stage>
void diodeStageStereo (benchmark::State& state)
{
    Stage stage;
    stage.setSampleRate (48000.0f);
    stage.setOversamplingExponent (static_cast<int> (state.range (0)));
    stage.applyOversampling();
    const auto inputLeft = testBlock (2.0f, 0.0f), inputRight = testBlock (2.0f, 1.0f);
    auto left = inputLeft, right = inputRight;
    for (auto _ : state)
    {
        left = inputLeft;
        right = inputRight;
        stage.processStereo (left.data(), right.data(), kBlockSamples);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportPerSample (state);
}
} // namespace

BENCHMARK_TEMPLATE (diodeStageStereo, Distortion3DiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, CrunchBoxDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, RatDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, DS1DiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, SuperLeadDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
} // namespace trakvel::bench
