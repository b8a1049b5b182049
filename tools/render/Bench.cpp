#include "Bench.h"

#include <iomanip>
#include <iostream>

#include "CriticalPath.h"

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

    constexpr double kBoundShareGoal = 0.5;    // of the bound's real-time factor, at 2x, 4x and 8x
    constexpr double kRealTimeGoalAt1x = 1500.0;

    /** Seconds of the thread's CPU time to process the clip once, in host blocks, after preparation. */
    double timeOneRun (int model, int oversamplingIndex, const AudioClip& input)
    {
        TrakvelQx7215AudioProcessor processor;
        processor.setParameterNotifyingHost (kDistortionType, modelValue (float (model)));
        processor.setParameterNotifyingHost (kOversampling, oversamplingValue (float (oversamplingIndex)));
        processor.setRateAndBufferSizeDetails (input.sampleRate, kBlockSize);
        processor.prepareToPlay (input.sampleRate, kBlockSize);

        auto audio = input.audio;
        juce::MidiBuffer midi;
        const auto started = threadCpuSeconds();

        for (int start = 0; start + kBlockSize <= audio.getNumSamples(); start += kBlockSize)
        {
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, kBlockSize);
            processor.processBlock (block, midi);
        }

        return threadCpuSeconds() - started;
    }
} // namespace

int runBench()
{
    const auto input = makeDemoPhrase();
    const auto audioSeconds = double (input.audio.getNumSamples() / kBlockSize * kBlockSize) / input.sampleRate;
    const auto bound = CriticalPath::measure();

    std::cout << std::fixed << std::setprecision (3) << "dependent double add " << bound.addNanoseconds << " ns, multiply "
              << bound.multiplyNanoseconds << " ns (thread CPU time)\n"
              << std::setprecision (1) << "critical-path bound at " << input.sampleRate / 1000.0 << " kHz:";
    for (int k = 0; k < kNumOversamplingFactors; ++k)
        std::cout << ' ' << (1 << k) << "x " << bound.nanosecondsPerHostFrame (1 << k) << " ns/frame = "
                  << bound.realTimeFactor (1 << k, input.sampleRate) << "x" << (k + 1 < kNumOversamplingFactors ? "," : "\n");
    std::cout << "goal: " << kRealTimeGoalAt1x << "x real time at 1x, " << 100.0 * kBoundShareGoal
              << "% of the bound at 2x, 4x and 8x (stereo, block " << kBlockSize << ", CPU time, best of " << kRuns << ")\n";

    for (int model = 0; model < kNumModels; ++model)
    {
        for (int k = 0; k < kNumOversamplingFactors; ++k)
        {
            auto best = std::numeric_limits<double>::max();
            for (int run = 0; run < kRuns; ++run)
                best = std::min (best, timeOneRun (model, k, input));

            const auto speed = audioSeconds / best;
            const auto share = speed / bound.realTimeFactor (1 << k, input.sampleRate);
            const bool met = k == 0 ? speed >= kRealTimeGoalAt1x : share >= kBoundShareGoal;
            std::cout << kPedalShortNames[size_t (model)] << ' ' << (1 << k) << "x " << speed << "x real time, "
                      << 100.0 * share << "% of the bound" << (met ? "" : "  (below goal)") << std::endl;
        }
    }

    return 0;
}
} // namespace trakvel::render
