#include "BenchSignal.h"
#include "dsp/clipper/DiodeStagesOS.h"

namespace trakvel::bench
{
namespace
{
/** A diode stage at factor 2^exponent on a signal that drives it into clipping. */
template <typename Stage>
void diodeStageStereo (benchmark::State& state)
{
    Stage stage;
    stage.setSampleRate (48000.0f);
    stage.setOversamplingExponent (static_cast<int> (state.range (0)));
    stage.applyOversampling();
    runStereo (state, stage, 2.0f);
}
} // namespace

BENCHMARK_TEMPLATE (diodeStageStereo, Distortion3DiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, CrunchBoxDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, RatDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, DS1DiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
BENCHMARK_TEMPLATE (diodeStageStereo, SuperLeadDiodeStageOS)->ArgName ("exponent")->DenseRange (0, 3);
} // namespace trakvel::bench
