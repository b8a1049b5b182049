
#include "BenchSignal.h"
#include "dsp/OversamplingAlignment.h"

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
    const auto input = testBlock (0.5f, 0.0f);
    auto block = input;
    for (auto _ : state)
    {
        block = input;
        pair.processMono (block.data(), kBlockSamples);
        benchmark::DoNotOptimize (block.data());
    }
    reportPerSample (state);
}

void upDownFilterPairStereo (benchmark::State& state)
{
    auto pair = makeFilterPair (static_cast<int> (state.range (0)));
    const auto inputLeft = testBlock (0.5f, 0.0f), inputRight = testBlock (0.5f, 1.0f);
    auto left = inputLeft, right = inputRight;
    for (auto _ : state)
    {
        left = inputLeft;
        right = inputRight;
        pair.processStereo (left.data(), right.data(), kBlockSamples);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportPerSample (state);
}
} // namespace

BENCHMARK (upDownFilterPairMono)->ArgName ("exponent")->DenseRange (1, 3);
BENCHMARK (upDownFilterPairStereo)->ArgName ("exponent")->DenseRange (1, 3);
} // namespace trakvel::bench
