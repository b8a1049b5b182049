#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "support/RendererProcess.h"
#include "support/TemporaryFolder.h"

namespace
{
using trakvel::test::runRenderer;

void writeTestWav (const juce::File& file, int channels, double sampleRate, int samples)
{
    juce::AudioBuffer<float> audio (channels, samples);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            audio.setSample (ch, i, 0.4f * std::sin (0.01f * float (i) * float (ch + 1)));

    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                            unsigned (channels), 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, samples);
}

std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
}

class RendererCommandLine : public ::testing::Test
{
protected:
    trakvel::test::TemporaryFolder temporary;
    const juce::File& folder = temporary.folder;

    void SetUp() override
    {
        writeTestWav (folder.getChildFile ("stereo.wav"), 2, 44100.0, 3000);
        writeTestWav (folder.getChildFile ("mono.wav"), 1, 48000.0, 2500);
        folder.getChildFile ("notes.txt").replaceWithText ("not audio at all");

        const auto preset = juce::File (TRAKVEL_SOURCE_DIR "/tests/fixtures/Preset.oqxp").loadFileAsString();
        writePreset ("crunch.oqxp", preset);
        writePreset ("off.oqxp", preset.replace (">true<", ">false<"));
        writePreset ("newer.oqxp", preset.replace ("presetVersion=\"1.0\"", "presetVersion=\"1.1\""));
        writePreset ("other.oqxp", preset.replace ("com.orvika.TrakvelQX7215", "com.orvika.Other"));
        writePreset ("song.oqxp", preset.replace ("orvikaPatch", "song"));
        writePreset ("broken.oqxp", preset.substring (0, 120));
    }

    void writePreset (const char* name, const juce::String& text) { folder.getChildFile (name).replaceWithText (text); }

};
} // namespace

TEST_F (RendererCommandLine, BadInputGetsOneLineAnErrorExitAndNoOutput)
{
    struct Case
    {
        juce::StringArray args;
        const char* message;
    };

    const Case cases[] {
        { { "missing.wav", "out.wav" }, "no such file" },
        { { "notes.txt", "out.wav" }, "is not a WAV file" },
        { { "--set", "volume=0.5", "stereo.wav", "out.wav" }, "unknown parameter \"volume\"" },
        { { "--set", "tone=1.5", "stereo.wav", "out.wav" }, "must lie between 0 and 1" },
        { { "--set", "tone=-0.1", "stereo.wav", "out.wav" }, "must lie between 0 and 1" },
        { { "--set", "tone=loud", "stereo.wav", "out.wav" }, "is not a number" },
        { { "--set", "tone=0.5x", "stereo.wav", "out.wav" }, "is not a number" },
        { { "--set", "tone=nan", "stereo.wav", "out.wav" }, "is not a number" },
        { { "--set", "tone", "stereo.wav", "out.wav" }, "expected ID=VALUE" },
        { { "--set" }, "--set needs ID=VALUE" },
        { { "--block", "0", "stereo.wav", "out.wav" }, "--block needs a whole number" },
        { { "--block", "12x", "stereo.wav", "out.wav" }, "--block needs a whole number" },
        { { "--loud", "stereo.wav", "out.wav" }, "unknown option \"--loud\"" },
        { { "stereo.wav" }, "expected IN.wav OUT.wav" },
        { { "--preset", "other.oqxp", "stereo.wav", "out.wav" }, "is a preset of another product" },
        { { "--preset", "song.oqxp", "stereo.wav", "out.wav" }, "is not a preset" },
        { { "--preset", "broken.oqxp", "stereo.wav", "out.wav" }, "is not a preset" },
        { { "--preset", "missing.oqxp", "stereo.wav", "out.wav" }, "cannot read the preset" },
        { { "--preset", "crunch.oqxp", "--demo" }, "--preset applies to rendering a file" },
        { { "--worst-block", "2" }, "--worst-block needs a length from 5 to 3600 seconds" },
        { { "--worst-block", "long" }, "--worst-block needs a length from 5 to 3600 seconds" },
        { { "--worst-block", "60", "stereo.wav" }, "unexpected argument \"stereo.wav\"" },
    };

    for (const auto& c : cases)
    {
        const auto result = runRenderer (folder, c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.message)) << c.args.joinIntoString (" ") << "\n" << result.output;
        EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << result.output;
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists()) << c.args.joinIntoString (" ");
    }
}

TEST_F (RendererCommandLine, FailedRunLeavesAnExistingOutputUntouched)
{
    const auto out = folder.getChildFile ("keep.wav");
    out.replaceWithText ("previous result");

    const auto result = runRenderer (folder, { "notes.txt", "keep.wav" });
    EXPECT_NE (result.exitCode, 0);
    EXPECT_EQ (out.loadFileAsString(), "previous result");
}

TEST_F (RendererCommandLine, WritesFloatWavWithTheInputsRateChannelsAndLength)
{
    struct Case
    {
        const char* input;
        unsigned channels;
        double sampleRate;
        juce::int64 length;
    };

    const Case cases[] { { "stereo.wav", 2, 44100.0, 3000 }, { "mono.wav", 1, 48000.0, 2500 } };

    for (const auto& c : cases)
    {
        const auto result = runRenderer (folder, { "--block", "256", "--set", "onBypass=0", c.input, "out.wav" });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        auto rendered = openWav (folder.getChildFile ("out.wav"));
        auto original = openWav (folder.getChildFile (c.input));
        ASSERT_NE (rendered, nullptr);
        EXPECT_EQ (rendered->numChannels, c.channels);
        EXPECT_EQ (rendered->sampleRate, c.sampleRate);
        EXPECT_EQ (rendered->lengthInSamples, c.length);
        EXPECT_EQ (rendered->bitsPerSample, 32u);
        EXPECT_TRUE (rendered->usesFloatingPointData);

        // With the effect switched off the processor passes the audio through untouched.
        juce::AudioBuffer<float> a (int (c.channels), int (c.length)), b (int (c.channels), int (c.length));
        rendered->read (&a, 0, int (c.length), 0, true, true);
        original->read (&b, 0, int (c.length), 0, true, true);

        for (int ch = 0; ch < int (c.channels); ++ch)
            for (int i = 0; i < int (c.length); ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << c.input << " channel " << ch << " sample " << i;

        folder.getChildFile ("out.wav").deleteFile();
    }
}

TEST_F (RendererCommandLine, PresetIsLoadedBeforePlaybackAndItsResultReported)
{
    struct Case
    {
        const char* preset;
        const char* report;
    };

    for (const auto& c : { Case { "crunch.oqxp", "loaded" }, Case { "newer.oqxp", "loaded, but it was made by a newer version" } })
    {
        const auto result = runRenderer (folder, { "--preset", c.preset, "stereo.wav", "out.wav" });
        EXPECT_EQ (result.exitCode, 0) << result.output;
        EXPECT_TRUE (result.output.contains (c.report)) << result.output;
        EXPECT_TRUE (folder.getChildFile ("out.wav").existsAsFile());
        folder.getChildFile ("out.wav").deleteFile();
    }

    // A preset with the footswitch off plays the input through untouched; --set on top switches it on.
    for (const auto& [extra, untouched] : { std::pair<juce::StringArray, bool> { {}, true }, { { "--set", "onBypass=1" }, false } })
    {
        auto args = juce::StringArray { "--preset", "off.oqxp" };
        args.addArray (extra);
        args.addArray (juce::StringArray { "stereo.wav", "out.wav" });
        ASSERT_EQ (runRenderer (folder, args).exitCode, 0);

        auto rendered = openWav (folder.getChildFile ("out.wav"));
        auto original = openWav (folder.getChildFile ("stereo.wav"));
        juce::AudioBuffer<float> a (2, 3000), b (2, 3000);
        rendered->read (&a, 0, 3000, 0, true, true);
        original->read (&b, 0, 3000, 0, true, true);
        bool same = true;
        for (int i = 0; i < 3000; ++i)
            same = same && a.getSample (0, i) == b.getSample (0, i);
        EXPECT_EQ (same, untouched) << extra.joinIntoString (" ");
    }
}

/** The largest sample-to-sample change of channel 0 between two times. */
static float largestStep (const juce::AudioBuffer<float>& audio, double sampleRate, double fromSeconds, double toSeconds)
{
    float largest = 0.0f;
    for (auto i = int (fromSeconds * sampleRate) + 1; i < int (toSeconds * sampleRate); ++i)
        largest = std::max (largest, std::abs (audio.getSample (0, i) - audio.getSample (0, i - 1)));
    return largest;
}

TEST_F (RendererCommandLine, TimedSwitchesCrossFadeWithoutAStepLargerThanTheSignalsOwn)
{
    juce::AudioBuffer<float> steady (2, 96000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < steady.getNumSamples(); ++i)
            steady.setSample (ch, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 196.0f * float (i) / 48000.0f));
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (folder.getChildFile ("steady.wav").createOutputStream().release(),
                                                                                48000.0, 2, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (steady, 0, steady.getNumSamples());
    }

    for (const auto* change : { "distortionType=0.75", "oversampling=1" })
    {
        const auto result = runRenderer (folder, { "--at", "0.6", change, "steady.wav", "out.wav" });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        auto reader = openWav (folder.getChildFile ("out.wav"));
        juce::AudioBuffer<float> out (2, steady.getNumSamples());
        reader->read (&out, 0, out.getNumSamples(), 0, true, true);

        const auto before = largestStep (out, 48000.0, 0.3, 0.6);
        const auto after = largestStep (out, 48000.0, 1.6, 2.0);
        const auto during = largestStep (out, 48000.0, 0.6, 1.6);
        EXPECT_GT (before, 0.0f) << change;
        EXPECT_LE (during, 1.05f * std::max (before, after)) << change;
        EXPECT_GT (out.getMagnitude (0, int (1.6 * 48000), 4800), 0.01f) << change << ": the pedal plays after the change";
    }
}

TEST_F (RendererCommandLine, ListsEveryParameterWithDefaultAndText)
{
    const auto result = runRenderer (folder, { "--list-params" });
    ASSERT_EQ (result.exitCode, 0);
    const auto lines = juce::StringArray::fromLines (result.output.trimEnd());
    ASSERT_EQ (lines.size(), 8);
    EXPECT_EQ (lines[0], "onBypass\t1.00000\tOn");
    EXPECT_EQ (lines[2], "distortionType\t0.00000\tClassic Distortion");
    EXPECT_EQ (lines[6], "dryWet\t1.00000\t0.00% Dry / 100.00% Wet");
    EXPECT_EQ (lines[7], "oversampling\t0.00000\t1x Oversampling");
}

TEST_F (RendererCommandLine, DemoWritesTheInputAndOneFilePerModel)
{
    const auto result = runRenderer (folder, { "--demo", "demo" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    for (auto name : { "demo-input.wav", "classic.wav", "heavy.wav", "lead.wav", "metal.wav", "pro.wav" })
    {
        auto reader = openWav (folder.getChildFile ("demo").getChildFile (name));
        ASSERT_NE (reader, nullptr) << name;
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_GT (reader->lengthInSamples, 48000);
    }

    for (auto model : { "Classic", "Heavy", "Lead", "Metal", "Pro" })
        EXPECT_TRUE (result.output.contains (model)) << result.output;
}
