#include "BenchSignal.h"

#include <cmath>
#include <iterator>

#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::bench
{
namespace
{
constexpr double kHostRateHz = 48000.0;
constexpr float kGuitarLevel = 0.3f;

/** The plug-in prepared as a host prepares it, stereo blocks of 512 at 48 kHz, for one pedal
    (first argument) at one oversampling factor (second argument: exponent). */
void prepare (TrakvelQx7215AudioProcessor& processor, const benchmark::State& state)
{
    processor.setParameterNotifyingHost (kDistortionType, static_cast<float> (state.range (0)) / 4.0f);
    processor.setParameterNotifyingHost (kOversampling, static_cast<float> (state.range (1)) / 3.0f);
    processor.setParameterNotifyingHost (kDistortion, 0.7f);
    processor.setRateAndBufferSizeDetails (kHostRateHz, kBlockSamples);
    processor.prepareToPlay (kHostRateHz, kBlockSamples);
}

void reportRealTime (benchmark::State& state)
{
    reportPerSample (state);
    state.counters["x_realtime"] = benchmark::Counter (static_cast<double> (state.iterations()) * kBlockSamples / kHostRateHz,
                                                       benchmark::Counter::kIsRate);
}

/** The whole plug-in as a host runs it, on the test block again and again, past the pedal's
    fade-in. Reports ns per host sample and times real time. */
void processorStereo (benchmark::State& state)
{
    TrakvelQx7215AudioProcessor processor;
    prepare (processor, state);

    const auto left = testBlock (kGuitarLevel, 0.0f), right = testBlock (kGuitarLevel, 1.0f);
    juce::AudioBuffer<float> block (2, kBlockSamples);
    juce::MidiBuffer midi;
    const auto refill = [&]
    {
        block.copyFrom (0, 0, left.data(), kBlockSamples);
        block.copyFrom (1, 0, right.data(), kBlockSamples);
    };

    for (int warmUp = 0; warmUp < 64; ++warmUp)
    {
        refill();
        processor.processBlock (block, midi);
    }

    for (auto _ : state)
    {
        refill();
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealTime (state);
}

/** Four seconds of plucked notes, one every quarter second, decaying; the right channel is
    another mix of the same partials. */
juce::AudioBuffer<float> playedPhrase()
{
    constexpr double kSeconds = 4.0;
    const double frequencies[] { 82.41, 110.0, 146.83, 196.0, 123.47, 164.81, 220.0 };
    const int length = static_cast<int> (kSeconds * kHostRateHz);
    juce::AudioBuffer<float> phrase (2, length);

    for (int i = 0; i < length; ++i)
    {
        const double t = static_cast<double> (i) / kHostRateHz;
        const int note = static_cast<int> (t / 0.25);
        const double since = t - 0.25 * static_cast<double> (note);
        const double f = frequencies[static_cast<std::size_t> (note) % std::size (frequencies)];
        const double envelope = 0.6 * std::exp (-5.0 * since);
        const double fundamental = std::sin (2.0 * juce::MathConstants<double>::pi * f * t);
        const double octave = std::sin (4.0 * juce::MathConstants<double>::pi * f * t);
        phrase.setSample (0, i, static_cast<float> (envelope * (fundamental + 0.3 * octave)));
        phrase.setSample (1, i, static_cast<float> (envelope * (0.7 * fundamental - 0.5 * octave)));
    }

    return phrase;
}

/** processorStereo on a played phrase, block after block, instead of one block again and again:
    code whose branches depend on the signal (where a table lookup falls, say) meets them as a
    guitar plays them, not as a predictor learns them from one repeated block. */
void processorStereoPhrase (benchmark::State& state)
{
    static const auto phrase = playedPhrase();

    TrakvelQx7215AudioProcessor processor;
    prepare (processor, state);

    juce::AudioBuffer<float> block (2, kBlockSamples);
    juce::MidiBuffer midi;
    const int blocks = phrase.getNumSamples() / kBlockSamples;
    int next = 0;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, phrase, channel, next * kBlockSamples, kBlockSamples);
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        next = (next + 1) % blocks;
    }

    reportRealTime (state);
}
} // namespace

BENCHMARK (processorStereo)->ArgNames ({ "model", "exponent" })->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 0, 1, 2, 3 } });
BENCHMARK (processorStereoPhrase)->ArgNames ({ "model", "exponent" })->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 0, 1, 2, 3 } });
} // namespace trakvel::bench
