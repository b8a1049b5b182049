#pragma once

#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

namespace trakvel::render
{
/** A parameter value given on the command line: identifier resolved to its index. */
struct ParameterSetting
{
    int index;
    float value;
};

/** A parameter change at a point of the file, applied between blocks as a host would. */
struct TimedSetting
{
    double seconds;
    ParameterSetting setting;
};

/** What the user asked the renderer to do. */
struct RenderOptions
{
    enum class Mode
    {
        render,
        demo,
        listParameters,
        bench,
        worstBlock,
        help
    };

    Mode mode = Mode::render;
    juce::File input;
    juce::File output;
    juce::File demoFolder;
    juce::File presetFile;
    int blockSize = 512;
    double worstBlockSeconds = 60.0;
    std::vector<ParameterSetting> settings;
    std::vector<TimedSetting> changes;
};

/** The options, or the one line that tells the user what is wrong with the command line. */
struct ParseResult
{
    std::optional<RenderOptions> options;
    juce::String error;
};

ParseResult parseCommandLine (const juce::StringArray& args, const juce::File& workingDirectory);

/** The usage text printed by --help. */
juce::String usageText();
} // namespace trakvel::render
