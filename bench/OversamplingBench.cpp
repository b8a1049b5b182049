#include "BenchSignal.h"
#include "dsp/oversampling/OversamplingAlignment.h"

namespace trakvel::bench
{
namespace
{
/** Zero stuffing, up filter and down filter at factor 2^exponent: the pair of filters that every
    oversampled diode stage and the dry path run. */
OversamplingAlignment makeFilterPair (int exponent)
{
    OversamplingAlignment alignment;
    alignment.setSampleRate (48000.0f);
    alignment.clearState();
    alignment.setOversamplingExponent (exponent);
    alignment.update();
    return alignment;
}

void upDownFilterPairMono (benchmark::State& state)
{
    auto pair = makeFilterPair (static_cast<int> (state.range (0)));
    runMono (state, pair, 0.5f);
}

void upDownFilterPairStereo (benchmark::State& state)
{
    auto pair = makeFilterPair (static_cast<int> (state.range (0)));
    runStereo (state, pair, 0.5f);
}
} // namespace

BENCHMARK (upDownFilterPairMono)->ArgName ("exponent")->DenseRange (1, 3);
BENCHMARK (upDownFilterPairStereo)->ArgName ("exponent")->DenseRange (1, 3);
} // namespace trakvel::bench
