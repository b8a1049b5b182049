/*
 * Reads a WAV file into an AudioClip and writes one back as 32-bit float. Both functions signal
 * failure through their return value and put a readable message in error, which stays untouched on
 * success. Writing goes to a temporary file that takes the target's place once complete, so a
 * write that fails part way leaves an existing target as it was.
 */
#include "AudioFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace trakvel::render
{
namespace
{
    constexpr int kFloatBitsPerSample = 32;
    constexpr int kMaxChannels = 2;
} // namespace

std::optional<AudioClip> readWav (const juce::File& file, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "cannot read \"" + file.getFullPathName() + "\": no such file";
        return std::nullopt;
    }

    juce::WavAudioFormat wav;
    // The raw stream passes to createReaderFor, and true makes it delete the stream if the file is
    // not a WAV; otherwise the reader owns it.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "\"" + file.getFullPathName() + "\" is not a WAV file";
        return std::nullopt;
    }

    const auto channels = int (reader->numChannels);

    if (channels < 1 || channels > kMaxChannels)
    {
        error = "\"" + file.getFullPathName() + "\" has " + juce::String (channels) + " channels; only mono and stereo are supported";
        return std::nullopt;
    }

    // Buffer lengths are int, so this must come before the narrowing cast below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "\"" + file.getFullPathName() + "\" is too long";
        return std::nullopt;
    }

    AudioClip clip;
    clip.sampleRate = reader->sampleRate;
    clip.audio.setSize (channels, int (reader->lengthInSamples));

    if (! reader->read (&clip.audio, 0, clip.audio.getNumSamples(), 0, true, true))
    {
        error = "cannot read the audio of \"" + file.getFullPathName() + "\"";
        return std::nullopt;
    }

    return clip;
}

bool writeWav (const juce::File& file, const AudioClip& clip, juce::String& error)
{
    juce::TemporaryFile temporary (file);

    {
        // The block ends the writer's life, which completes and closes the file, before the
        // temporary is moved over the target.
        juce::WavAudioFormat wav;
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
        {
            error = "cannot write \"" + file.getFullPathName() + "\"";
            return false;
        }

        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), clip.sampleRate,
                                                                                unsigned (clip.audio.getNumChannels()),
                                                                                kFloatBitsPerSample, {}, 0));
        if (writer == nullptr)
        {
            error = "cannot write a WAV file at " + juce::String (clip.sampleRate) + " Hz";
            return false;
        }

        // From here the writer owns the stream; releasing it only after the null check keeps a
        // failed createWriterFor from leaking it.
        stream.release();

        if (! writer->writeFromAudioSampleBuffer (clip.audio, 0, clip.audio.getNumSamples()))
        {
            error = "cannot write \"" + file.getFullPathName() + "\"";
            return false;
        }
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace \"" + file.getFullPathName() + "\"";
        return false;
    }

    return true;
}
} // namespace trakvel::render
