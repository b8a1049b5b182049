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

/** Reports the time per host sample as the counter "per_sample" (printed in seconds with an SI
    prefix, for example 25.1n for 25.1 ns). */
inline void reportPerSample (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * kBlockSamples,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace trakvel::bench
