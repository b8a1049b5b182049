#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltPlugins.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "support/RendererProcess.h"
#include "support/TemporaryFolder.h"

namespace
{
const char* const kIdentifiers[] { "onBypass", "inputVol", "distortionType", "distortion",
                                   "tone",     "level",    "dryWet",         "oversampling" };
const float kDefaults[] { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
const char* const kDefaultTexts[] { "On", "5.00", "Classic Distortion", "5.00", "5.00", "5.00", "0.00% Dry / 100.00% Wet",
                                    "1x Oversampling" };

using trakvel::test::vst3PathForHost;

std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format, const juce::PluginDescription& description)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription (description, 44100.0, 512, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

/** The built VST3, found and instantiated through the framework's VST3 hosting. */
std::unique_ptr<juce::AudioPluginInstance> hostedVst3()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3PathForHost());
    EXPECT_EQ (found.size(), 1) << vst3PathForHost();
    return found.size() == 1 ? instantiate (format, *found[0]) : nullptr;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

/** LV2 has no way to ask a plug-in for display texts, so only VST3 hosts see ours. */
enum class Texts
{
    fromPlugin,
    fromHost
};

void expectParametersAsPublished (juce::AudioPluginInstance& plugin, Texts texts)
{
    for (size_t i = 0; i < std::size (kIdentifiers); ++i)
    {
        auto* parameter = findParameter (plugin, kIdentifiers[i]);
        ASSERT_NE (parameter, nullptr) << kIdentifiers[i];
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), kDefaults[i]) << kIdentifiers[i];
        EXPECT_FLOAT_EQ (parameter->getValue(), kDefaults[i]) << kIdentifiers[i];

        if (texts == Texts::fromPlugin)
            EXPECT_EQ (parameter->getCurrentValueAsText(), kDefaultTexts[i]) << kIdentifiers[i];
    }
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio (int (reader->numChannels), int (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

/** A guitar-level test tone, written to a WAV file. */
void writeTestWav (const juce::File& file, int channels)
{
    juce::AudioBuffer<float> tone (channels, 4096);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (ch, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 110.0f * float (i) / 44100.0f));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 44100.0, unsigned (channels), 32, {}, 0));
    writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
}

/** The test tone written to a WAV file and read back, so the plug-in plays a file. */
juce::AudioBuffer<float> readTestWav (int channels)
{
    juce::TemporaryFile temporary (".wav");
    writeTestWav (temporary.getFile(), channels);
    return readWav (temporary.getFile());
}

/** Plays the test file through the plug-in in 512-sample blocks; the output must be finite audio. */
void play (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio)
{
    plugin.prepareToPlay (44100.0, 512);
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, 512);
        plugin.processBlock (block, midi);
    }

    plugin.releaseResources();
}

void playTestFile (juce::AudioPluginInstance& plugin)
{
    auto audio = readTestWav (2);
    play (plugin, audio);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (audio.getSample (ch, i))) << "channel " << ch << " sample " << i;

    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
}

/** The class id a VST3 host expects from a plug-in that replaces the VST2 one, written out by
    hand: three kind letters, the VST2 id 'Tqx7', then "Trakvel Q" lower-cased, all as hex. */
std::string expectedClassId (char kindLetter)
{
    char text[33] {};
    std::snprintf (text, sizeof (text), "%02X%02X%02X%02X%02X%02X%02X", 'V', 'S', kindLetter, 'T', 'q', 'x', '7');
    const char name[] = "trakvel q";

    for (size_t i = 0; i < 9; ++i)
        std::snprintf (text + 14 + 2 * i, 3, "%02X", (unsigned char) name[i]);

    return text;
}

/** A class id as hosts write it. On Windows the SDK keeps the id's bytes in COM's GUID layout
    (the first four bytes, then two pairs, each stored least significant byte first), so the same
    id has other bytes in memory there. */
std::string hexOf (const Steinberg::TUID cid)
{
#if JUCE_WINDOWS
    constexpr int kOrder[] { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
#else
    constexpr int kOrder[] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
#endif
    std::string text;
    char pair[3];

    for (const int i : kOrder)
    {
        std::snprintf (pair, sizeof (pair), "%02X", (unsigned char) cid[i]);
        text += pair;
    }

    return text;
}
} // namespace

TEST (HostedVst3, PublishesIdentityParametersAndPrograms)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3PathForHost());
    ASSERT_EQ (found.size(), 1) << vst3PathForHost();

    const auto& description = *found[0];
    EXPECT_EQ (description.name, "Trakvel QX7215");
    EXPECT_EQ (description.manufacturerName, "Orvika");
    EXPECT_EQ (description.version, "1.0.6");
    EXPECT_EQ (description.category, "Fx|Distortion");
    EXPECT_FALSE (description.isInstrument);

    auto plugin = instantiate (format, description);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "Trakvel QX7215");
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    expectParametersAsPublished (*plugin, Texts::fromPlugin);

    ASSERT_EQ (plugin->getNumPrograms(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin->getProgramName (i), "Init") << "program " << i;

    playTestFile (*plugin);
}

TEST (HostedVst3, AcceptsMatchingLayoutsOnly)
{
    auto plugin = hostedVst3();
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    const std::tuple<Set, Set, bool> cases[] { { Set::mono(), Set::stereo(), false },
                                               { Set::stereo(), Set::mono(), false },
                                               { Set::mono(), Set::mono(), true },
                                               { Set::stereo(), Set::stereo(), true } };

    for (const auto& [in, out, accepted] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_EQ (plugin->setBusesLayout (layout), accepted) << in.getDescription() << " -> " << out.getDescription();
    }
}

TEST (HostedVst3, FactoryClassIdsReplaceTheVst2Plugin)
{
    const trakvel::test::Vst3Module module;
    ASSERT_TRUE (module.isOpen()) << trakvel::test::vst3ModuleFile().getFullPathName();
    auto getFactory = module.symbol<Steinberg::IPluginFactory* (*) ()> ("GetPluginFactory");
    ASSERT_NE (getFactory, nullptr);

    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);

    std::map<std::string, std::string> idsByCategory;
    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info {};
        ASSERT_EQ (factory->getClassInfo (i, &info), Steinberg::kResultOk);
        idsByCategory[info.category] = hexOf (info.cid);
    }

    EXPECT_EQ (idsByCategory["Audio Module Class"], expectedClassId ('T'));
    EXPECT_EQ (idsByCategory["Component Controller Class"], expectedClassId ('E'));

    Steinberg::PFactoryInfo factoryInfo {};
    ASSERT_EQ (factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, "Orvika");
    EXPECT_TRUE (juce::String (factoryInfo.url).endsWith (".example.com"));
    EXPECT_TRUE (juce::String (factoryInfo.email).endsWith ("@orvika.example.com"));

    factory->release();
}

TEST (HostedVst3, PlaysAFileAsTheRendererDoesSampleForSample)
{
    const trakvel::test::TemporaryFolder temporary;
    const auto& folder = temporary.folder;
    writeTestWav (folder.getChildFile ("in.wav"), 2);
    const auto run = trakvel::test::runRenderer (folder, { "--block", "512", "in.wav", "out.wav" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto rendered = readWav (folder.getChildFile ("out.wav"));

    auto plugin = hostedVst3();
    ASSERT_NE (plugin, nullptr);
    auto hosted = readWav (folder.getChildFile ("in.wav"));
    play (*plugin, hosted);

    ASSERT_EQ (hosted.getNumSamples(), rendered.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < hosted.getNumSamples(); ++i)
            ASSERT_EQ (hosted.getSample (ch, i), rendered.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

#if JUCE_PLUGINHOST_LV2
namespace
{
juce::File lv2Bundle() { return juce::File (TRAKVEL_LV2_BUNDLE); }
} // namespace

TEST (HostedLv2, BundleMetadataIsAcceptedByLilv)
{
    juce::ChildProcess lv2info;
    juce::StringArray args { TRAKVEL_LV2INFO, "https://www.orvika.example.com/plugins/trakvel-qx7215" };
    ASSERT_EQ (setenv ("LV2_PATH", lv2Bundle().getParentDirectory().getFullPathName().toRawUTF8(), 1), 0);
    ASSERT_TRUE (lv2info.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = lv2info.readAllProcessOutput();
    lv2info.waitForProcessToFinish (30000);

    EXPECT_EQ (lv2info.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("Trakvel QX7215")) << output;
    EXPECT_TRUE (output.contains ("Orvika")) << output;
}

TEST (HostedLv2, PlaysAWavFileThroughJuceLv2Hosting)
{
    juce::LV2PluginFormat format;
    const auto identifiers = format.searchPathsForPlugins (juce::FileSearchPath (lv2Bundle().getParentDirectory().getFullPathName()), false, false);
    ASSERT_TRUE (identifiers.contains ("https://www.orvika.example.com/plugins/trakvel-qx7215")) << identifiers.joinIntoString (", ");

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, "https://www.orvika.example.com/plugins/trakvel-qx7215");
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "Trakvel QX7215");
    EXPECT_EQ (found[0]->manufacturerName, "Orvika");

    auto plugin = instantiate (format, *found[0]);
    ASSERT_NE (plugin, nullptr);
    expectParametersAsPublished (*plugin, Texts::fromHost);
    playTestFile (*plugin);
}
#endif
