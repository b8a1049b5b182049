#include "OfflineRender.h"

namespace trakvel::render
{
void renderClip (TrakvelQx7215AudioProcessor& processor, AudioClip& clip, int blockSize,
                 const std::vector<ParameterSetting>& settings)
{
    const auto channels = clip.audio.getNumChannels();
    const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    processor.setBusesLayout (buses);
    processor.setRateAndBufferSizeDetails (clip.sampleRate, blockSize);

    for (const auto& setting : settings)
        processor.setParameterNotifyingHost (setting.index, setting.value);

    processor.prepareToPlay (clip.sampleRate, blockSize);

    juce::MidiBuffer midi;
    const auto total = clip.audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (clip.audio.getArrayOfWritePointers(), channels, start, n);
        processor.processBlock (block, midi);
    }

    processor.releaseResources();
}
} // namespace trakvel::render
