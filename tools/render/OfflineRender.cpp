#include "OfflineRender.h"

#include <algorithm>
#include <optional>

#include "core/Parameters.h"

namespace trakvel::render
{
namespace
{
    constexpr double kDeferredChangeDelaySeconds = 0.05;
    constexpr double kModelTimerPeriodSeconds = 0.1;
} // namespace

void renderClip (TrakvelQx7215AudioProcessor& processor, AudioClip& clip, int blockSize,
                 const std::vector<ParameterSetting>& settings, std::vector<TimedSetting> changes)
{
    const auto channels = clip.audio.getNumChannels();
    const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    processor.setBusesLayout (buses);
    processor.setRateAndBufferSizeDetails (clip.sampleRate, blockSize);
    processor.setNonRealtime (true); // an offline render: preparation finishes every table it needs

    for (const auto& setting : settings)
        processor.setParameterNotifyingHost (setting.index, setting.value);

    processor.prepareToPlay (clip.sampleRate, blockSize);

    std::stable_sort (changes.begin(), changes.end(), [] (const auto& a, const auto& b) { return a.seconds < b.seconds; });
    auto nextChange = changes.begin();
    std::optional<double> deferredChangeDue;
    auto nextModelTick = kModelTimerPeriodSeconds;

    juce::MidiBuffer midi;
    const auto total = clip.audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        const auto now = double (start) / clip.sampleRate;

        for (; nextChange != changes.end() && nextChange->seconds <= now; ++nextChange)
        {
            const auto [index, value] = nextChange->setting;
            processor.setParameterNotifyingHost (index, value);

            if (index == kDistortionType || index == kOversampling)
                deferredChangeDue = nextChange->seconds + kDeferredChangeDelaySeconds;
        }

        if (deferredChangeDue && now >= *deferredChangeDue)
        {
            processor.runDeferredChange();
            deferredChangeDue.reset();
        }

        if (now >= nextModelTick)
        {
            processor.tickModelTimersOffline();
            nextModelTick += kModelTimerPeriodSeconds;
        }

        const auto n = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (clip.audio.getArrayOfWritePointers(), channels, start, n);
        processor.processBlock (block, midi);
    }

    processor.releaseResources();
}
} // namespace trakvel::render
