#include "Bench.h"

#include <iostream>

#include "DemoPhrase.h"
#include "PedalNames.h"
#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::render
{
namespace
{
    constexpr int kBlockSize = 512;
    constexpr int kRuns = 5;

    /** Seconds of wall time to process the clip once, in host blocks, after preparation. */
    double timeOneRun (int model, int oversamplingIndex, const AudioClip& input)
    {
        TrakvelQx7215AudioProcessor processor;
        processor.setParameterNotifyingHost (kDistortionType, modelValue (float (model)));
        processor.setParameterNotifyingHost (kOversampling, oversamplingValue (float (oversamplingIndex)));
        processor.setRateAndBufferSizeDetails (input.sampleRate, kBlockSize);
        processor.prepareToPlay (input.sampleRate, kBlockSize);

        auto audio = input.audio;
        juce::MidiBuffer midi;
        const auto started = juce::Time::getHighResolutionTicks();

        for (int start = 0; start + kBlockSize <= audio.getNumSamples(); start += kBlockSize)
        {
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, kBlockSize);
            processor.processBlock (block, midi);
        }

        return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - started);
    }
} // namespace

int runBench()
{
    const auto input = makeDemoPhrase();
    const auto audioSeconds = double (input.audio.getNumSamples() / kBlockSize * kBlockSize) / input.sampleRate;

    for (int model = 0; model < kNumModels; ++model)
    {
        for (int k = 0; k < kNumOversamplingFactors; ++k)
        {
            auto best = std::numeric_limits<double>::max();
            for (int run = 0; run < kRuns; ++run)
                best = std::min (best, timeOneRun (model, k, input));

            std::cout << kPedalShortNames[size_t (model)] << ' ' << (1 << k) << "x " << juce::String (audioSeconds / best, 1) << "x"
                      << std::endl;
        }
    }

    return 0;
}
} // namespace trakvel::render
