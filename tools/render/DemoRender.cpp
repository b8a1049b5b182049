#include "DemoRender.h"

#include <array>
#include <iostream>

#include "DemoPhrase.h"
#include "DemoPicture.h"
#include "OfflineRender.h"
#include "PedalNames.h"
#include "core/Parameters.h"

namespace trakvel::render
{
namespace
{
    /** The sustained power chord of the demo phrase, well after its attack. */
    constexpr double kSteadyChordSeconds = 2.6;

    /** Settings a guitarist would start from: moderate drive, 4x oversampling. */
    const std::vector<ParameterSetting> kDemoSettings { { kDistortion, 0.6f }, { kOversampling, 0.6666667f } };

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
        auto settings = kDemoSettings;
        settings.push_back ({ kDistortionType, modelValue (float (model)) });
        settings.insert (settings.end(), options.settings.begin(), options.settings.end());

        TrakvelQx7215AudioProcessor processor;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        renderClip (processor, clip, options.blockSize, settings);
        const auto elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

        const juce::String name (kPedalShortNames[size_t (model)]);
        const auto file = folder.getChildFile (name.toLowerCase() + ".wav");
        const auto picture = folder.getChildFile (name.toLowerCase() + ".png");

        if (! writeWav (file, clip, error))
        {
            std::cerr << "trakvel-render: " << error << std::endl;
            return false;
        }

        if (! writeDemoPicture (picture, juce::String ("Trakvel QX7215: ") + kModelNames[size_t (model)].data(), input, clip,
                                kSteadyChordSeconds))
        {
            std::cerr << "trakvel-render: cannot write \"" << picture.getFullPathName() << "\"" << std::endl;
            return false;
        }

        const auto levels = measure (clip.audio);
        std::cout << name.paddedRight (' ', 8)
                  << " peak " << juce::String (levels.peak, 3) << "  rms " << juce::String (levels.rms, 3)
                  << "  speed " << juce::String (seconds / juce::jmax (1.0e-9, elapsedSeconds), 1) << "x real time  "
                  << file.getFullPathName() << std::endl;
    }

    return true;
}
} // namespace trakvel::render
