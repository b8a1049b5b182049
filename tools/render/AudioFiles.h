#pragma once

#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace trakvel::render
{
struct AudioClip
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 48000.0;
};

/** Reads a mono or stereo WAV file whole; on failure says why in `error`. */
std::optional<AudioClip> readWav (const juce::File& file, juce::String& error);

/** Writes a 32-bit float WAV. The file appears only when it is complete: it is written next to
    the target first and then moved over it, so a failed run leaves an existing file untouched. */
bool writeWav (const juce::File& file, const AudioClip& clip, juce::String& error);
} // namespace trakvel::render
