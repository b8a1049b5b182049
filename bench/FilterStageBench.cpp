#include "BenchSignal.h"
#include "dsp/filters/FxSZBase.h"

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
    runMono (state, stage, 0.5f);
}

void filterStageOrder3Stereo (benchmark::State& state)
{
    auto stage = makeThirdOrderStage();
    runStereo (state, stage, 0.5f);
}
} // namespace

BENCHMARK (filterStageOrder3Mono);
BENCHMARK (filterStageOrder3Stereo);
} // namespace trakvel::bench
