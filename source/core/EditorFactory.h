#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TrakvelQx7215AudioProcessor;

namespace trakvel
{
/** Builds the plug-in's editor for a processor. Declared here so that the processor can answer a
    host's request for its editor, defined with the editor, which the processor never includes. */
juce::AudioProcessorEditor* createProcessorEditor (TrakvelQx7215AudioProcessor& processor);
} // namespace trakvel
