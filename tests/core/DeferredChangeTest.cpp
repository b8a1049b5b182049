#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/ProcessingPathProbes.h"

using namespace trakvel;

namespace
{
constexpr int kBlock = 512;

void playBlocks (TrakvelQx7215AudioProcessor& processor, int count)
{
    juce::AudioBuffer<float> block (2, kBlock);
    juce::MidiBuffer midi;

    for (int b = 0; b < count; ++b)
    {
        for (int i = 0; i < kBlock; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, 0.3f * std::sin (0.02f * float (b * kBlock + i)));

        processor.processBlock (block, midi);
    }
}

class DeferredChangeTest : public ::testing::Test
{
protected:
    TrakvelQx7215AudioProcessor processor;

    void SetUp() override
    {
        processor.setRateAndBufferSizeDetails (44100.0, kBlock);
        processor.prepareToPlay (44100.0, kBlock);
    }
};
} // namespace

TEST_F (DeferredChangeTest, ModelSwitchHappensAboutFiftyMillisecondsLaterOnTheMessageThread)
{
    processor.setParameterNotifyingHost (kDistortionType, 0.25f);
    playBlocks (processor, 1);
    EXPECT_EQ (ProcessingPathProbe::targetModel (processor.getProcessingPath()), 0) << "nothing changes before the timer fires";

    trakvel::test::runMessageLoopFor (120);
    EXPECT_FALSE (processor.getChangeScheduler().isChangePending());
    playBlocks (processor, 1);
    EXPECT_EQ (ProcessingPathProbe::targetModel (processor.getProcessingPath()), 1);
    EXPECT_TRUE (ProcessingPathProbe::isCrossFading (processor.getProcessingPath()));

    playBlocks (processor, 8); // 2 x 2048 frames at 44100 Hz
    EXPECT_FALSE (ProcessingPathProbe::isCrossFading (processor.getProcessingPath()));
    EXPECT_EQ (ProcessingPathProbe::currentModel (processor.getProcessingPath()), 1);
}

TEST_F (DeferredChangeTest, TwoChangesTwentyMillisecondsApartMakeOneSwitchToTheLastValue)
{
    processor.setParameterNotifyingHost (kDistortionType, 0.25f);
    trakvel::test::runMessageLoopFor (20);
    processor.setParameterNotifyingHost (kDistortionType, 0.75f);
    EXPECT_TRUE (processor.getChangeScheduler().isChangePending()) << "the second change restarts the wait";

    trakvel::test::runMessageLoopFor (150);
    playBlocks (processor, 1);
    EXPECT_EQ (ProcessingPathProbe::targetModel (processor.getProcessingPath()), 3);
    EXPECT_EQ (ProcessingPathProbe::currentModel (processor.getProcessingPath()), 0) << "one cross-fade, straight from the old model";
}

TEST_F (DeferredChangeTest, HostAutomationFromTheAudioThreadWaitsForTheMessageThread)
{
    std::thread host ([this] { processor.getParameters()[kOversampling]->setValue (1.0f); });
    host.join();
    EXPECT_TRUE (processor.getChangeScheduler().isChangePending());
    playBlocks (processor, 1);
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (processor.getProcessingPath()), 0) << "nothing changes before the message thread hands it over";

    trakvel::test::runMessageLoopFor (150);
    playBlocks (processor, 1);
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (processor.getProcessingPath()), 3);
}

TEST (DeferredChangeBeforePreparation, NothingIsScheduled)
{
    TrakvelQx7215AudioProcessor processor;
    processor.setParameterNotifyingHost (kDistortionType, 1.0f);
    trakvel::test::runMessageLoopFor (80);
    EXPECT_FALSE (processor.isTimerRunning());

    processor.prepareToPlay (48000.0, kBlock);
    EXPECT_EQ (ProcessingPathProbe::currentModel (processor.getProcessingPath()), 4) << "preparation takes the live value directly";
}

TEST (NonFiniteInput, RealModelsRecoverOnTheNextBlock)
{
    for (int model = 0; model < kNumModels; ++model)
    {
        TrakvelQx7215AudioProcessor processor;
        processor.setParameterNotifyingHost (kDistortionType, modelValue (float (model)));
        processor.setParameterNotifyingHost (kOversampling, oversamplingValue (1.0f));
        processor.prepareToPlay (48000.0, kBlock);
        playBlocks (processor, 20);

        juce::AudioBuffer<float> poisoned (2, kBlock);
        poisoned.clear();
        poisoned.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
        juce::MidiBuffer midi;
        processor.processBlock (poisoned, midi);

        juce::AudioBuffer<float> after (2, kBlock);
        for (int b = 0; b < 20; ++b)
        {
            for (int i = 0; i < kBlock; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    after.setSample (ch, i, 0.3f * std::sin (0.02f * float (i)));

            processor.processBlock (after, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < kBlock; ++i)
                    ASSERT_TRUE (std::isfinite (after.getSample (ch, i))) << "model " << model << " block " << b;
        }

        EXPECT_GT (after.getMagnitude (0, kBlock), 0.01f) << "model " << model << " plays again";
    }
}

TEST (DeferredChangeOnAnAudioThread, OversamplingChangeFromTheHostMutesThenPlaysAgainWhileTheAudioThreadRuns)
{
    TrakvelQx7215AudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, kBlock);
    processor.prepareToPlay (48000.0, kBlock);

    std::atomic<bool> stop { false };
    std::atomic<float> lastBlockLevel { 0.0f };
    std::atomic<float> quietestBlockLevel { 1.0f };
    std::atomic<bool> measuring { false };

    // Paced like a host's audio thread: one block per block of time.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> block (2, kBlock);
        juce::MidiBuffer midi;
        for (int b = 0; ! stop.load(); ++b)
        {
            for (int i = 0; i < kBlock; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    block.setSample (ch, i, 0.3f * std::sin (0.02f * float (b * kBlock + i)));

            processor.processBlock (block, midi);
            const auto level = block.getMagnitude (0, kBlock);
            lastBlockLevel = level;
            if (measuring.load())
                quietestBlockLevel = std::min (quietestBlockLevel.load(), level);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    });

    trakvel::test::runMessageLoopFor (300);
    measuring = true;
    processor.setParameterNotifyingHost (kOversampling, 1.0f);
    trakvel::test::runMessageLoopFor (1500);
    stop = true;
    audio.join();

    EXPECT_EQ (quietestBlockLevel.load(), 0.0f) << "the pedal mutes while its oversampling changes";
    EXPECT_GT (lastBlockLevel.load(), 0.01f) << "and plays again afterwards";
}
