#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#if defined(__linux__)
 #include <unistd.h>
#endif

#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltPlugins.h"

namespace
{
/** The process's resident memory in kB, where the system tells it (Linux). */
std::optional<long> residentKilobytes()
{
#if defined(__linux__)
    std::ifstream statm ("/proc/self/statm");
    long size = 0, resident = 0;
    if (statm >> size >> resident)
        return resident * (sysconf (_SC_PAGESIZE) / 1024);
#endif
    return std::nullopt;
}

/** One instance of the built VST3 through the framework's hosting: created, prepared, played for
    a second of guitar-level tone, released and destroyed. */
void playOneInstance (juce::AudioPluginFormat& format, const juce::PluginDescription& description)
{
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 128;
    juce::String error;
    auto instance = format.createInstanceFromDescription (description, kRate, kBlock, error);
    ASSERT_NE (instance, nullptr) << error;
    instance->prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> block (2, kBlock);
    juce::MidiBuffer midi;
    for (int b = 0; b < int (kRate) / kBlock; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < kBlock; ++i)
                block.setSample (ch, i, 0.3f * std::sin (0.05f * float (b * kBlock + i)));
        instance->processBlock (block, midi);
    }
    instance->releaseResources();
}
} // namespace

// The framework keeps what it loaded for the first instance until the process ends: the plug-in's
// module stays open in its cache of modules (DLLHandleCache), with everything that module holds
// for the process (its code, the framework's own objects inside it). After the first few
// instances nothing more may stay behind: a hundred leave the process's memory flat.
TEST (HostedInstances, AHundredCreatedPlayedAndDestroyedLeaveTheProcessMemoryFlat)
{
    if (! residentKilobytes())
        GTEST_SKIP() << "this system does not report the process's resident memory";

    constexpr int kSettlingInstances = 10, kInstances = 100;
    // Far less than one leaked instance's buffers (its four 16384-frame buffers alone are 256 kB).
    constexpr long kAllowedGrowthKilobytes = 512;

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, trakvel::test::vst3PathForHost());
    ASSERT_EQ (found.size(), 1) << trakvel::test::vst3PathForHost();

    for (int i = 0; i < kSettlingInstances; ++i)
        playOneInstance (format, *found[0]);
    const auto settled = *residentKilobytes();

    for (int i = kSettlingInstances; i < kInstances; ++i)
        playOneInstance (format, *found[0]);

    EXPECT_LE (*residentKilobytes() - settled, kAllowedGrowthKilobytes)
        << "after " << kSettlingInstances << " instances the process held " << settled << " kB";
}
