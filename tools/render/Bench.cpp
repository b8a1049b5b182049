#include "Bench.h"

#include <iomanip>
#include <iostream>

#include "CriticalPath.h"
#include "DemoPhrase.h"
#include "LookupChain.h"
#include "OfflineRender.h"
#include "PedalNames.h"
#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::render
{
namespace
{
    constexpr int kBlockSize = 512;
    constexpr int kRuns = 5;
    // The first blocks of a run fill caches, branch predictors and the filters' and tables' memory,
    // which a player hears only in the first seconds: each run plays these untimed first.
    constexpr int kWarmUpBlocks = 400;

    constexpr double kBoundShareGoal = 0.5;        // of the pedal's bound's real-time factor
    constexpr double kRealTimeGoalAt1x = 1500.0;   // Classic, Metal and Pro, where the bound is far off
    constexpr double kMonoShareOfStereoGoal = 0.6; // mono CPU time over stereo CPU time, at most

    /** Seconds of the thread's CPU time to process the clip's first `channels` channels once, in
        host blocks, after preparation and kWarmUpBlocks untimed blocks. */
    double timeOneRun (int model, int oversamplingIndex, const AudioClip& input, int channels)
    {
        TrakvelQx7215AudioProcessor processor;
        useChannelLayout (processor, channels);
        processor.setParameterNotifyingHost (kDistortionType, modelValue (float (model)));
        processor.setParameterNotifyingHost (kOversampling, oversamplingValue (float (oversamplingIndex)));
        processor.setRateAndBufferSizeDetails (input.sampleRate, kBlockSize);
        processor.prepareToPlay (input.sampleRate, kBlockSize);

        juce::MidiBuffer midi;
        const auto blocksInClip = input.audio.getNumSamples() / kBlockSize;
        juce::AudioBuffer<float> warmUp (channels, kBlockSize);
        for (int b = 0; b < kWarmUpBlocks; ++b)
        {
            for (int c = 0; c < channels; ++c)
                warmUp.copyFrom (c, 0, input.audio, c, (b % blocksInClip) * kBlockSize, kBlockSize);
            processor.processBlock (warmUp, midi);
        }

        juce::AudioBuffer<float> audio (channels, input.audio.getNumSamples());
        for (int c = 0; c < channels; ++c)
            audio.copyFrom (c, 0, input.audio, c, 0, audio.getNumSamples());
        const auto started = threadCpuSeconds();

        for (int start = 0; start + kBlockSize <= audio.getNumSamples(); start += kBlockSize)
        {
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, start, kBlockSize);
            processor.processBlock (block, midi);
        }

        return threadCpuSeconds() - started;
    }

    double bestRun (int model, int oversamplingIndex, const AudioClip& input, int channels)
    {
        auto best = std::numeric_limits<double>::max();
        for (int run = 0; run < kRuns; ++run)
            best = std::min (best, timeOneRun (model, oversamplingIndex, input, channels));
        return best;
    }
} // namespace

int runBench()
{
    const auto input = makeDemoPhrase();
    const auto audioSeconds = double (input.audio.getNumSamples() / kBlockSize * kBlockSize) / input.sampleRate;
    const auto bound = CriticalPath::measure();
    std::array<LookupRecursion, kNumModels> lookups;
    for (int model = 0; model < kNumModels; ++model)
        lookups[size_t (model)] = measureLookupRecursion (model, input.sampleRate);

    std::cout << std::fixed << std::setprecision (3) << "dependent double add " << bound.addNanoseconds << " ns, multiply "
              << bound.multiplyNanoseconds << " ns; filter step " << bound.filterStepNanoseconds() << " ns (thread CPU time)\n";
    for (int model = 0; model < kNumModels; ++model)
        if (const auto& lookup = lookups[size_t (model)])
        {
            std::cout << kPedalShortNames[size_t (model)] << "'s table lookup on two lanes, each from the last one's output:";
            for (int k = 0; k < kNumOversamplingFactors; ++k)
                std::cout << ' ' << (1 << k) << "x " << (*lookup)[size_t (k)] << " ns" << (k + 1 < kNumOversamplingFactors ? "," : "\n");
        }
    std::cout << std::setprecision (1) << "filter bound at " << input.sampleRate / 1000.0 << " kHz:";
    for (int k = 0; k < kNumOversamplingFactors; ++k)
        std::cout << ' ' << (1 << k) << "x " << bound.nanosecondsPerHostFrame (1 << k) << " ns/frame = "
                  << bound.realTimeFactor (1 << k, input.sampleRate) << "x" << (k + 1 < kNumOversamplingFactors ? "," : "\n");
    std::cout << "a pedal with a table lookup on its recursion is bound by F x max(filter step, lookup) per frame\n"
              << "goal: " << kRealTimeGoalAt1x << "x real time at 1x and " << 100.0 * kBoundShareGoal
              << "% of the bound at 2x, 4x and 8x; with a lookup on the recursion, " << 100.0 * kBoundShareGoal
              << "% of that bound at every factor; mono at most " << kMonoShareOfStereoGoal << " of stereo's CPU time\n"
              << "block " << kBlockSize << ", CPU time, best of " << kRuns << "; each run plays " << kWarmUpBlocks
              << " blocks untimed first and times the " << audioSeconds << " s phrase after them\n";

    for (int model = 0; model < kNumModels; ++model)
    {
        const auto& lookup = lookups[size_t (model)];
        for (int k = 0; k < kNumOversamplingFactors; ++k)
        {
            const auto step = lookup ? std::max (bound.filterStepNanoseconds(), (*lookup)[size_t (k)]) : bound.filterStepNanoseconds();
            const auto boundFactor = 1.0e9 / ((1 << k) * step * input.sampleRate);
            const auto stereo = bestRun (model, k, input, 2);
            const auto mono = bestRun (model, k, input, 1);
            const auto stereoSpeed = audioSeconds / stereo, monoSpeed = audioSeconds / mono;
            const auto share = stereoSpeed / boundFactor;
            const bool met = k == 0 && ! lookup ? stereoSpeed >= kRealTimeGoalAt1x : share >= kBoundShareGoal;
            const bool monoMet = mono / stereo <= kMonoShareOfStereoGoal;
            std::cout << std::setprecision (1) << kPedalShortNames[size_t (model)] << ' ' << (1 << k) << "x stereo "
                      << stereoSpeed << "x real time, " << 100.0 * share << "% of the bound" << (met ? "" : " (below goal)")
                      << "; mono " << monoSpeed << "x, " << 100.0 * monoSpeed / boundFactor << "%; mono/stereo CPU "
                      << std::setprecision (2) << mono / stereo << (monoMet ? "" : " (above goal)") << std::endl;
        }
    }

    return 0;
}
} // namespace trakvel::render
