#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "support/MessageLoop.h"

using namespace trakvel;

namespace
{
/** How long the stress runs: TRAKVEL_STRESS_SECONDS, 2 s by default (the sanitizer run sets more). */
int stressMilliseconds()
{
    const auto* text = std::getenv ("TRAKVEL_STRESS_SECONDS");
    const auto seconds = text != nullptr ? std::atof (text) : 2.0;
    return int (juce::jlimit (0.1, 600.0, seconds) * 1000.0);
}

/** A host-like automation value: the stepped parameters get their stepped values. */
float automationValue (int index, juce::Random& random)
{
    switch (index)
    {
        case kDistortionType: return modelValue (float (random.nextInt (kNumModels)));
        case kOversampling: return oversamplingValue (float (random.nextInt (kNumOversamplingFactors)));
        case kOnBypass: return random.nextInt (8) == 0 ? 0.0f : 1.0f;
        default: return random.nextFloat();
    }
}

/** One thread plays blocks, one automates every parameter as a host does, and the message thread
    runs the processor's timer (model changes prepared and handed over, oversampling changes
    finished, solved tables loaded); built with ThreadSanitizer this shows data races. */
void stressAt (double sampleRate)
{
    TrakvelQx7215AudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, 256);
    processor.prepareToPlay (sampleRate, 256);

    std::atomic<bool> stop { false };
    std::atomic<bool> sawNonFinite { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        float phase = 0.0f;

        while (! stop.load())
        {
            for (int i = 0; i < block.getNumSamples(); ++i, phase += 0.05f)
                for (int ch = 0; ch < 2; ++ch)
                    block.setSample (ch, i, 0.5f * std::sin (phase));

            processor.processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    if (! std::isfinite (block.getSample (ch, i)))
                        sawNonFinite = true;

            ++blocks;
        }
    });

    std::thread automation ([&]
    {
        juce::Random random (7215);
        const auto& parameters = processor.getParameters();

        while (! stop.load())
        {
            const auto index = random.nextInt (kNumParameters);
            parameters[index]->setValueNotifyingHost (automationValue (index, random));
            (void) processor.getParameter (random.nextInt (kNumParameters));
            (void) processor.getMeterPeak();
            std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (5)));
        }
    });

    trakvel::test::runMessageLoopFor (stressMilliseconds());
    stop = true;
    audio.join();
    automation.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_FALSE (sawNonFinite.load());
}
} // namespace

TEST (ConcurrencyStress, PlayingAutomatingAndTimersAtOnceStayFiniteAndRaceFree) { stressAt (48000.0); }

// 22050 Hz has no embedded table for Heavy's and Lead's 1x running rate: their tables are solved,
// loaded by the message thread and swapped in by the audio thread while everything else goes on.
TEST (ConcurrencyStress, TablesSolvedWhileEverythingRunsAreSwappedInRaceFree) { stressAt (22050.0); }
