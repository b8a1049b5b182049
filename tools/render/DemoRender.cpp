#include "DemoRender.h"

#include <array>
#include <iostream>

#include "DemoPhrase.h"
#include "OfflineRender.h"
#include "core/Parameters.h"

namespace trakvel::render
{
namespace
{
    struct DemoModel
    {
        const char* name;
        const char* fileName;
    };

    constexpr std::array<DemoModel, kNumModels> kDemoModels { {
        { "Classic", "classic.wav" },
        { "Heavy", "heavy.wav" },
        { "Lead", "lead.wav" },
        { "Metal", "metal.wav" },
        { "Pro", "pro.wav" },
    } };

    struct Levels
    {
        float peak;
        float rms;
    };

    Levels measure (const juce::AudioBuffer<float>& audio)
    {
        float peak = 0.0f;
        double sumOfSquares = 0.0;

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        {
            peak = juce::jmax (peak, audio.getMagnitude (ch, 0, audio.getNumSamples()));
            const auto rms = double (audio.getRMSLevel (ch, 0, audio.getNumSamples()));
            sumOfSquares += rms * rms;
        }

        return { peak, float (std::sqrt (sumOfSquares / juce::jmax (1, audio.getNumChannels()))) };
    }
} // namespace

bool renderDemo (const RenderOptions& options)
{
    const auto folder = options.demoFolder;

    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
    {
        std::cerr << "trakvel-render: cannot create the folder \"" << folder.getFullPathName() << "\"" << std::endl;
        return false;
    }

    const auto input = makeDemoPhrase();
    juce::String error;

    if (! writeWav (folder.getChildFile ("demo-input.wav"), input, error))
    {
        std::cerr << "trakvel-render: " << error << std::endl;
        return false;
    }

    const auto seconds = input.audio.getNumSamples() / input.sampleRate;

    for (int model = 0; model < kNumModels; ++model)
    {
        auto clip = input;
        auto settings = options.settings;
        settings.push_back ({ kDistortionType, float (model) / 4.0f });

        TrakvelQx7215AudioProcessor processor;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        renderClip (processor, clip, options.blockSize, settings);
        const auto elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

        const auto file = folder.getChildFile (kDemoModels[size_t (model)].fileName);

        if (! writeWav (file, clip, error))
        {
            std::cerr << "trakvel-render: " << error << std::endl;
            return false;
        }

        const auto levels = measure (clip.audio);
        std::cout << juce::String (kDemoModels[size_t (model)].name).paddedRight (' ', 8)
                  << " peak " << juce::String (levels.peak, 3) << "  rms " << juce::String (levels.rms, 3)
                  << "  speed " << juce::String (seconds / juce::jmax (1.0e-9, elapsedSeconds), 1) << "x real time  "
                  << file.getFullPathName() << std::endl;
    }

    return true;
}
} // namespace trakvel::render
