// trakvel-render: runs audio files through the real Trakvel QX7215 processor, offline.
#include <iostream>

#include <juce_events/juce_events.h>

#include "AudioFiles.h"
#include "Bench.h"
#include "DemoRender.h"
#include "OfflineRender.h"
#include "PresetLoading.h"
#include "RenderOptions.h"
#include "WorstBlock.h"
#include "core/Parameters.h"

using namespace trakvel;
using namespace trakvel::render;

namespace
{
// Returns 1 so that a caller can report and leave with the exit code in one statement.
int fail (const juce::String& message)
{
    std::cerr << "trakvel-render: " << message << std::endl;
    return 1;
}

// Prints one tab-separated row per parameter: identifier, default value, then the text for the
// value a newly made processor holds.
int listParameters()
{
    TrakvelQx7215AudioProcessor processor;

    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto& info = kParameterInfos[size_t (i)];
        std::cout << info.identifier << '\t' << juce::String (info.defaultValue, 5) << '\t'
                  << parameterText (i, processor.getParameter (i)) << '\n';
    }

    return 0;
}

int renderFile (const RenderOptions& options)
{
    TrakvelQx7215AudioProcessor processor;

    // A default-constructed File means that no preset was given. The preset goes in before the
    // render, and a failed load ends the run before the input is read.
    if (options.presetFile != juce::File() && ! loadPresetFile (processor, options.presetFile))
        return 1;

    juce::String error;
    auto clip = readWav (options.input, error);

    if (! clip)
        return fail (error);
    // The render works on the clip itself, and the same clip is then written to the output file.
    renderClip (processor, *clip, options.blockSize, options.settings, options.changes);

    if (! writeWav (options.output, *clip, error))
        return fail (error);

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = parseCommandLine (args, juce::File::getCurrentWorkingDirectory());

    if (! parsed.options)
        return fail (parsed.error);

    const auto& options = *parsed.options;

    switch (options.mode)
    {
        case RenderOptions::Mode::help:
            std::cout << usageText();
            return 0;
        case RenderOptions::Mode::listParameters:
            return listParameters();
        case RenderOptions::Mode::bench:
            return runBench();
        case RenderOptions::Mode::worstBlock:
            return runWorstBlock (options.worstBlockSeconds);
        case RenderOptions::Mode::demo:
            return renderDemo (options) ? 0 : 1;
        case RenderOptions::Mode::render:
            return renderFile (options);
    }

    return 1;
}
