#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "dsp/tables/GeneratedTables.h"
#include "support/AllocationCounter.h"
#include "support/MessageLoop.h"

using namespace trakvel;
using trakvel::testing::ScopedAllocationCount;

namespace
{
constexpr int kBlock = 512;

void setLayout (TrakvelQx7215AudioProcessor& processor, int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    ASSERT_TRUE (processor.setBusesLayout (layout));
}

/** A parameter change; a deferred one (model, oversampling) is handed over by the processor's timer. */
struct Step
{
    int parameter;
    float value;
    bool deferred;
};

/** One host block of a plucked-string-like tone, processed while allocations are counted. */
int allocationsInOneBlock (TrakvelQx7215AudioProcessor& processor, juce::AudioBuffer<float>& block, int& phase)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (ch, i, 0.4f * std::sin (0.05f * float (phase + i)) * std::exp (-0.0001f * float (phase + i)));
    phase += block.getNumSamples();

    juce::MidiBuffer midi;
    ScopedAllocationCount count;
    processor.processBlock (block, midi);
    return count.allocations();
}

/** Plays each step in turn, long enough for its cross-fades and oversampling fades, with the
    message loop running between blocks as in a host; fails at the first block that allocates. */
void expectNoAllocationThrough (TrakvelQx7215AudioProcessor& processor, const std::vector<Step>& steps,
                                juce::AudioBuffer<float>& block, int& phase)
{
    for (const auto& step : steps)
    {
        processor.setParameterNotifyingHost (step.parameter, step.value);
        if (step.deferred)
            processor.getChangeScheduler().postNow();

        for (int b = 0; b < 40; ++b)
        {
            ASSERT_EQ (allocationsInOneBlock (processor, block, phase), 0)
                << block.getNumChannels() << " channels, parameter " << step.parameter << " = " << step.value << ", block " << b;

            if (b % 10 == 9)
                trakvel::test::runMessageLoopFor (110);
        }
    }
}
} // namespace

TEST (RealTimeSafety, ProcessBlockNeverAllocatesThroughSwitchesKnobsAndFootswitch)
{
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "the sanitizer runtime owns operator new in this build";

    const std::vector<Step> steps {
        { kDistortion, 0.9f, false },        { kTone, 0.1f, false },          { kLevel, 0.8f, false },
        { kInputVol, 0.9f, false },          { kDryWet, 0.4f, false },        { kDistortionType, 0.25f, true },
        { kOversampling, 0.33333334f, true }, { kDistortionType, 0.5f, true }, { kOversampling, 1.0f, true },
        { kDistortionType, 0.75f, true },    { kOnBypass, 0.0f, false },      { kOnBypass, 1.0f, false },
        { kDistortionType, 1.0f, true },     { kOversampling, 0.0f, true },   { kDistortionType, 0.0f, true },
    };

    for (const auto channels : { 2, 1 })
    {
        TrakvelQx7215AudioProcessor processor;
        setLayout (processor, channels);
        processor.prepareToPlay (48000.0, kBlock);
        juce::AudioBuffer<float> block (channels, kBlock);
        int phase = 0;

        expectNoAllocationThrough (processor, steps, block, phase);
    }
}

TEST (RealTimeSafety, TablesSolvedWhileAudioRunsAreSwappedInWithoutAllocating)
{
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "the sanitizer runtime owns operator new in this build";

    // The host moves from 48 kHz to 16 kHz, whose running rates (16, 32, 64 and 128 kHz) have no
    // embedded table: Heavy plays on stand-ins while the tables are solved, then on its own.
    TrakvelQx7215AudioProcessor processor;
    setLayout (processor, 2);
    processor.setParameterNotifyingHost (kDistortionType, 0.25f); // Heavy
    processor.setParameterNotifyingHost (kOversampling, 0.0f);
    processor.prepareToPlay (48000.0, kBlock);
    juce::AudioBuffer<float> block (2, kBlock);
    int phase = 0;
    for (int b = 0; b < 10; ++b)
        ASSERT_EQ (allocationsInOneBlock (processor, block, phase), 0);

    constexpr float kHostRate = 16000.0f;
    processor.releaseResources();
    processor.prepareToPlay (kHostRate, kBlock);

    auto allSolved = []
    {
        for (const char* tag : { "HQXD1", "LQXD1" })
            for (float factor : { 1.0f, 2.0f, 4.0f, 8.0f })
                if (GeneratedTables::instance().find (tag, factor * kHostRate) == nullptr)
                    return false;
        return true;
    };
    int blocks = 0;
    for (; blocks < 100000 && ! allSolved(); ++blocks)
    {
        ASSERT_EQ (allocationsInOneBlock (processor, block, phase), 0) << "block " << blocks << " while solving";
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    ASSERT_TRUE (allSolved());

    // Heavy swaps its table in once the message thread has loaded it; Lead and the other factors
    // load theirs from the solved tables when their change is prepared.
    const std::vector<Step> steps { { kOversampling, 0.0f, false },
                         { kDistortionType, 0.5f, true },
                         { kOversampling, 0.33333334f, true },
                         { kOversampling, 1.0f, true },
                         { kDistortionType, 0.25f, true },
                         { kOversampling, 0.6666667f, true } };
    expectNoAllocationThrough (processor, steps, block, phase);
}
