#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace trakvel::bench
{
/** Host block length used by every benchmark. */
inline constexpr int kBlockSamples = 512;

/** A guitar-like test block: a decaying mix of two partials at about +-2 (diode stages clip). */
inline std::vector<float> testBlock (float amplitude, float phase)
{
    std::vector<float> block (kBlockSamples);
    for (int n = 0; n < kBlockSamples; ++n)
    {
        const float t = static_cast<float> (n);
        block[static_cast<std::size_t> (n)] =
            amplitude * (0.7f * std::sin (0.031f * t + phase) + 0.3f * std::sin (0.173f * t + 2.0f * phase));
    }
    return block;
}

/** Times processor.processMono on blocks of the test signal. */
template <typename Processor>
void runMono (benchmark::State& state, Processor& processor, float amplitude);

/** Times processor.processStereo on blocks of the test signal. */
template <typename Processor>
void runStereo (benchmark::State& state, Processor& processor, float amplitude);

/** Reports the time per host sample as the counter "per_sample" (printed in seconds with an SI
    prefix, for example 25.1n for 25.1 ns). */
inline void reportPerSample (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * kBlockSamples,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
template <typename Processor>
void runMono (benchmark::State& state, Processor& processor, float amplitude)
{
    const auto input = testBlock (amplitude, 0.0f);
    auto block = input;
    for (auto _ : state)
    {
        block = input;
        processor.processMono (block.data(), kBlockSamples);
        benchmark::DoNotOptimize (block.data());
    }
    reportPerSample (state);
}

template <typename Processor>
void runStereo (benchmark::State& state, Processor& processor, float amplitude)
{
    const auto inputLeft = testBlock (amplitude, 0.0f), inputRight = testBlock (amplitude, 1.0f);
    auto left = inputLeft, right = inputRight;
    for (auto _ : state)
    {
        left = inputLeft;
        right = inputRight;
        processor.processStereo (left.data(), right.data(), kBlockSamples);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportPerSample (state);
}
} // namespace trakvel::bench
