#include "BenchSignal.h"
#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::bench
{
namespace
{
constexpr double kHostRateHz = 48000.0;
constexpr float kGuitarLevel = 0.3f;

/** The whole plug-in as a host runs it: processBlock on stereo blocks of 512 at 48 kHz, for one
    pedal (first argument) at one oversampling factor (second argument: exponent), past the
    pedal's fade-in. Reports ns per host sample and times real time. */
void processorStereo (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI framework;

    TrakvelQx7215AudioProcessor processor;
    processor.setParameterNotifyingHost (kDistortionType, static_cast<float> (state.range (0)) / 4.0f);
    processor.setParameterNotifyingHost (kOversampling, static_cast<float> (state.range (1)) / 3.0f);
    processor.setParameterNotifyingHost (kDistortion, 0.7f);
    processor.setRateAndBufferSizeDetails (kHostRateHz, kBlockSamples);
    processor.prepareToPlay (kHostRateHz, kBlockSamples);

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

    reportPerSample (state);
    state.counters["x_realtime"] = benchmark::Counter (static_cast<double> (state.iterations()) * kBlockSamples / kHostRateHz,
                                                       benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processorStereo)->ArgNames ({ "model", "exponent" })->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 0, 1, 2, 3 } });
} // namespace trakvel::bench
