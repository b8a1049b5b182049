
#include "BenchSignal.h"
#include "dsp/FxSZBase.h"

namespace trakvel::bench
{
namespace
{
FxSZBase3 makeThirdOrderStage()
{
    FxSZBase3 stage;
    stage.setSampleRate (48000.0f);
    const double denominator[] = { 1.0, 2.2e-3, 1.5e-6, 3.0e-10 };
    const double numerator[] = { 0.5, 1.0e-3, 2.0e-7, 1.0e-11 };
    stage.setAnalogCoefficients (denominator, numerator);
    return stage;
}

void filterStageOrder3Mono (benchmark::State& state)
{
    auto stage = makeThirdOrderStage();
    const auto input = testBlock (0.5f, 0.0f);
    auto block = input;
    for (auto _ : state)
    {
        block = input;
        stage.processMono (block.data(), kBlockSamples);
        benchmark::DoNotOptimize (block.data());
    }
    reportPerSample (state);
}

void filterStageOrder3Stereo (benchmark::State& state)
{
    auto stage = makeThirdOrderStage();
    const auto inputLeft = testBlock (0.5f, 0.0f), inputRight = testBlock (0.5f, 1.0f);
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

BENCHMARK (filterStageOrder3Mono);
BENCHMARK (filterStageOrder3Stereo);
} // namespace trakvel::bench
