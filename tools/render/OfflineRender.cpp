#include "OfflineRender.h"

#include <algorithm>


namespace trakvel::render
{
void useChannelLayout (TrakvelQx7215AudioProcessor& processor, int channels)
{
    const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    processor.setBusesLayout (buses);
}

void renderClip (TrakvelQx7215AudioProcessor& processor, AudioClip& clip, int blockSize,
                 const std::vector<ParameterSetting>& settings, std::vector<TimedSetting> changes)
{
    const auto channels = clip.audio.getNumChannels();
    useChannelLayout (processor, channels);
    processor.setRateAndBufferSizeDetails (clip.sampleRate, blockSize);
    processor.setNonRealtime (true); // an offline render: preparation finishes every table it needs

    for (const auto& setting : settings)
        processor.setParameterNotifyingHost (setting.index, setting.value);

    processor.prepareToPlay (clip.sampleRate, blockSize);
    auto& scheduler = processor.takeOverScheduling();

    std::stable_sort (changes.begin(), changes.end(), [] (const auto& a, const auto& b) { return a.seconds < b.seconds; });
    auto nextChange = changes.begin();

    juce::MidiBuffer midi;
    const auto total = clip.audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        const auto now = double (start) / clip.sampleRate;

        // Each change counts as made at its own time, not at the block boundary that applies it.
        for (; nextChange != changes.end() && nextChange->seconds <= now; ++nextChange)
        {
            processor.setParameterNotifyingHost (nextChange->setting.index, nextChange->setting.value);
            scheduler.noteRequests (nextChange->seconds);
        }

        scheduler.tick (now);

        const auto n = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (clip.audio.getArrayOfWritePointers(), channels, start, n);
        processor.processBlock (block, midi);
    }

    processor.releaseResources();
}
} // namespace trakvel::render
