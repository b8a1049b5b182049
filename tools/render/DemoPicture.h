#pragma once

#include "AudioFiles.h"

namespace trakvel::render
{
/** A picture of one demo render: the output waveform drawn over the input's, and the output
    spectrum of a steady note in dB on a logarithmic frequency axis, so the harmonics that the
    pedal adds are visible. Written as a PNG; false when the file cannot be written. */
bool writeDemoPicture (const juce::File& file, const juce::String& title, const AudioClip& input, const AudioClip& output,
                       double steadyNoteSeconds);
} // namespace trakvel::render
