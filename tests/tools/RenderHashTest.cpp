// Locks the product's sound. Every pedal at every oversampling factor, mono and stereo, at three host
// rates and three block sizes, is rendered the way the renderer renders a file (its own functions,
// in this process) through one fixed table of automation (knobs, an oversampling change, a model
// switch and back, the footswitch off and on, the mix 1 -> 0.5 -> 1), once on every instruction
// set the processor has; each output file's bytes must equal the other levels' and hash to the
// value in tests/fixtures/render-hashes.txt. A change that must not alter the sound keeps every
// hash. After a change of sound that is intended and bounded elsewhere, regenerate the file with
//   TRAKVEL_UPDATE_REFERENCES=1 build/tests/trakvel_tests --gtest_filter='EveryPedal/RenderHashes.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/Parameters.h"
#include "render/OfflineRender.h"
#include "support/AccurateMath.h"
#include "support/InstructionSets.h"
#include "support/TemporaryFolder.h"

namespace
{
const juce::File kHashFile { TRAKVEL_SOURCE_DIR "/tests/fixtures/render-hashes.txt" };

// The stepped values as hosts and the editor write them.
const char* const kModelValues[] { "0", "0.25", "0.5", "0.75", "1" };
const char* const kOversamplingValues[] { "0", "0.33333334", "0.6666667", "1" };

struct RenderCase
{
    int factorIndex;
    int channels;
    double sampleRate;
    int blockSize;

    juce::String key (int model) const
    {
        return juce::String (model) + " " + juce::String (factorIndex) + " " + (channels == 1 ? "mono" : "stereo") + " "
               + juce::String (int (sampleRate)) + " " + juce::String (blockSize);
    }
};

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;

    for (int factor = 0; factor < 4; ++factor)
    {
        for (const int channels : { 1, 2 })
            for (const double rate : { 44100.0, 48000.0, 96000.0 })
                cases.push_back ({ factor, channels, rate, 512 });

        for (const int block : { 61, 4096 })
            cases.push_back ({ factor, 2, 48000.0, block });
    }

    return cases;
}

/** Plucked notes every quarter second, decaying; the right channel is a different mix of them.
    The same samples on every platform (sin and exp not from the platform's math library). */
void writePhrase (const juce::File& file, int channels, double sampleRate)
{
    constexpr double kSeconds = 1.4;
    const double frequencies[] { 82.41, 110.0, 146.83, 196.0, 123.47 };
    const int length = int (kSeconds * sampleRate);
    juce::AudioBuffer<float> audio (channels, length);

    for (int i = 0; i < length; ++i)
    {
        const double t = double (i) / sampleRate;
        const int note = int (t / 0.25);
        const double since = t - 0.25 * double (note);
        const double f = frequencies[note % 5];
        const double envelope = 0.6 * trakvel::test::accurate::exp (-5.0 * since);
        const double fundamental = trakvel::test::accurate::sin (2.0 * juce::MathConstants<double>::pi * f * t);
        const double octave = trakvel::test::accurate::sin (4.0 * juce::MathConstants<double>::pi * f * t);
        audio.setSample (0, i, float (envelope * (fundamental + 0.3 * octave)));

        if (channels == 2)
            audio.setSample (1, i, float (envelope * (0.7 * fundamental - 0.5 * octave)));
    }

    juce::WavAudioFormat wav;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), sampleRate, unsigned (channels), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, length);
}

juce::StringArray automation (int model, int factor)
{
    const auto nextFactor = (factor + 1) % 4;
    const auto nextModel = (model + 1) % trakvel::kNumModels;
    juce::StringArray args { "--set", juce::String ("distortionType=") + kModelValues[model], "--set",
                             juce::String ("oversampling=") + kOversamplingValues[factor] };
    const std::pair<const char*, juce::String> changes[] {
        { "0.05", "distortion=0.8" },
        { "0.10", "tone=0.3" },
        { "0.15", "inputVol=0.7" },
        { "0.20", "level=0.6" },
        { "0.25", "dryWet=0.5" },
        { "0.35", juce::String ("oversampling=") + kOversamplingValues[nextFactor] },
        { "0.55", juce::String ("distortionType=") + kModelValues[nextModel] },
        { "0.80", juce::String ("distortionType=") + kModelValues[model] },
        { "0.95", "onBypass=0" },
        { "1.05", "onBypass=1" },
        { "1.15", "dryWet=1" },
        { "1.25", "distortion=0.2" },
    };

    for (const auto& [seconds, setting] : changes)
        args.addArray ({ "--at", seconds, setting });

    return args;
}

/** What `trakvel-render ARGS` run in `folder` writes: the output file's bytes (none on failure). */
juce::MemoryBlock rendered (const juce::File& folder, const juce::StringArray& args)
{
    using namespace trakvel::render;
    const auto parsed = parseCommandLine (args, folder);
    if (! parsed.options)
    {
        ADD_FAILURE() << parsed.error;
        return {};
    }
    const auto& options = *parsed.options;
    juce::String error;
    auto clip = readWav (options.input, error);
    if (! clip)
    {
        ADD_FAILURE() << error;
        return {};
    }

    TrakvelQx7215AudioProcessor processor;
    renderClip (processor, *clip, options.blockSize, options.settings, options.changes);
    juce::MemoryBlock bytes;
    if (! writeWav (options.output, *clip, error) || ! options.output.loadFileAsData (bytes))
        ADD_FAILURE() << "could not write or read back " << options.output.getFullPathName() << ": " << error;
    return bytes;
}

juce::String hashOf (const juce::MemoryBlock& bytes)
{
    std::uint64_t hash = 14695981039346656037ull; // 64-bit FNV-1a

    for (size_t i = 0; i < bytes.getSize(); ++i)
        hash = (hash ^ std::uint8_t (bytes[i])) * 1099511628211ull;

    return juce::String::toHexString ((juce::int64) hash).paddedLeft ('0', 16);
}

/** Where two renders' bytes first differ (the smaller size when one is a prefix of the other). */
size_t firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    const auto size = std::min (a.getSize(), b.getSize());
    size_t i = 0;
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

std::map<juce::String, juce::String> readHashes()
{
    std::map<juce::String, juce::String> hashes;
    juce::StringArray lines;
    lines.addLines (kHashFile.loadFileAsString());

    for (const auto& line : lines)
        if (line.isNotEmpty() && ! line.startsWith ("#"))
            hashes[line.upToLastOccurrenceOf (" ", false, false)] = line.fromLastOccurrenceOf (" ", false, false);

    return hashes;
}

void writeHashes (const std::map<juce::String, juce::String>& hashes)
{
    juce::String text = "# model factor layout rate block fnv1a64-of-the-output-wav; regenerate: see tests/tools/RenderHashTest.cpp\n";

    for (const auto& [key, hash] : hashes)
        text << key << " " << hash << "\n";

    ASSERT_TRUE (kHashFile.replaceWithText (text));
}

class RenderHashes : public ::testing::TestWithParam<int>
{
protected:
    trakvel::test::TemporaryFolder temporary;
    const juce::File& folder = temporary.folder;
};
} // namespace

TEST_P (RenderHashes, EveryRenderKeepsItsBytesOnEveryInstructionSet)
{
    using trakvel::test::nameOf;
    const int model = GetParam();
    const bool update = juce::SystemStats::getEnvironmentVariable ("TRAKVEL_UPDATE_REFERENCES", {}).isNotEmpty();
    const auto levels = trakvel::test::runnableInstructionSets();
    auto expected = readHashes();
    auto updated = expected;

    for (const auto& c : renderCases())
    {
        const auto key = c.key (model);
        const auto input = folder.getChildFile ("in-" + juce::String (c.channels) + "-" + juce::String (int (c.sampleRate)) + ".wav");

        if (! input.existsAsFile())
            writePhrase (input, c.channels, c.sampleRate);

        auto args = automation (model, c.factorIndex);
        args.addArray ({ "--block", juce::String (c.blockSize), input.getFileName(), "out.wav" });
        juce::MemoryBlock lowest;

        for (const auto level : levels)
        {
            const trakvel::test::ScopedInstructionSetCeiling ceiling (level);
            const auto bytes = rendered (folder, args);
            ASSERT_GT (bytes.getSize(), 0u) << key;

            if (level == levels.front())
                lowest = bytes;
            else
                EXPECT_TRUE (bytes == lowest) << "render " << key << " (model factor layout rate block) on " << nameOf (level)
                                              << " differs from " << nameOf (levels.front()) << "'s from byte "
                                              << firstDifference (bytes, lowest);

            const auto hash = hashOf (bytes);
            updated[key] = hash;

            if (! update)
            {
                EXPECT_EQ (hash, expected[key]) << "render " << key << " (model factor layout rate block) on " << nameOf (level) << " changed";
            }
        }
    }

    if (update)
        writeHashes (updated);
}

INSTANTIATE_TEST_SUITE_P (EveryPedal, RenderHashes, ::testing::Range (0, trakvel::kNumModels));
