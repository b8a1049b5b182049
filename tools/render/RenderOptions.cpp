#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

#include "core/Parameters.h"

namespace trakvel::render
{
namespace
{
    constexpr int kMaxBlockSize = 65536;
    // The live scenario needs room for its first events; an hour is more than anyone waits for.
    constexpr double kMinWorstBlockSeconds = 5.0, kMaxWorstBlockSeconds = 3600.0;

    /** The whole text read as a decimal number, or nothing when any of it is not part of one. */
    std::optional<double> parseNumber (const juce::String& text)
    {
        const auto utf8 = text.trim().toStdString();

        if (utf8.empty())
            return std::nullopt;

        char* end = nullptr;
        const auto value = std::strtod (utf8.c_str(), &end);

        if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }

    std::optional<ParameterSetting> parseSetting (const juce::String& text, juce::String& error)
    {
        if (! text.contains ("="))
        {
            error = "expected ID=VALUE, got \"" + text + "\"";
            return std::nullopt;
        }

        const auto id = text.upToFirstOccurrenceOf ("=", false, false);
        const auto valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();
        const auto index = parameterIndexOf (id.toStdString());

        if (index < 0)
        {
            error = "unknown parameter \"" + id + "\" (see --list-params)";
            return std::nullopt;
        }

        const auto value = parseNumber (valueText);

        if (! value)
        {
            error = "value of " + id + " is not a number: \"" + valueText + "\"";
            return std::nullopt;
        }

        if (! (*value >= 0.0 && *value <= 1.0))
        {
            error = "value of " + id + " must lie between 0 and 1, got " + valueText;
            return std::nullopt;
        }

        return ParameterSetting { index, float (*value) };
    }
} // namespace

ParseResult parseCommandLine (const juce::StringArray& args, const juce::File& cwd)
{
    RenderOptions options;
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto hasNext = i + 1 < args.size();

        if (arg == "--help" || arg == "-h")
        {
            options.mode = RenderOptions::Mode::help;
        }
        else if (arg == "--list-params")
        {
            options.mode = RenderOptions::Mode::listParameters;
        }
        else if (arg == "--demo")
        {
            options.mode = RenderOptions::Mode::demo;
            options.demoFolder = cwd.getChildFile ("demo-output");

            if (hasNext && ! args[i + 1].startsWith ("--"))
                options.demoFolder = cwd.getChildFile (args[++i]);
        }
        else if (arg == "--bench")
        {
            options.mode = RenderOptions::Mode::bench;
        }
        else if (arg == "--worst-block")
        {
            options.mode = RenderOptions::Mode::worstBlock;

            if (hasNext && ! args[i + 1].startsWith ("--"))
            {
                const auto secondsText = args[++i];
                const auto seconds = parseNumber (secondsText);

                if (! seconds || *seconds < kMinWorstBlockSeconds || *seconds > kMaxWorstBlockSeconds)
                    return { std::nullopt, "--worst-block needs a length from " + juce::String (kMinWorstBlockSeconds) + " to "
                                               + juce::String (kMaxWorstBlockSeconds) + " seconds, got \"" + secondsText + "\"" };

                options.worstBlockSeconds = *seconds;
            }
        }
        else if (arg == "--at")
        {
            if (i + 2 >= args.size())
                return { std::nullopt, "--at needs SECONDS ID=VALUE" };

            const auto secondsText = args[++i];
            const auto seconds = parseNumber (secondsText);

            if (! seconds || *seconds < 0.0)
                return { std::nullopt, "--at needs a time in seconds of 0 or more, got \"" + secondsText + "\"" };

            juce::String error;
            const auto setting = parseSetting (args[++i], error);

            if (! setting)
                return { std::nullopt, error };

            options.changes.push_back ({ *seconds, *setting });
        }
        else if (arg == "--preset")
        {
            if (! hasNext)
                return { std::nullopt, "--preset needs a preset file" };

            options.presetFile = cwd.getChildFile (args[++i]);
        }
        else if (arg == "--set")
        {
            if (! hasNext)
                return { std::nullopt, "--set needs ID=VALUE" };

            juce::String error;
            const auto setting = parseSetting (args[++i], error);

            if (! setting)
                return { std::nullopt, error };

            options.settings.push_back (*setting);
        }
        else if (arg == "--block")
        {
            if (! hasNext)
                return { std::nullopt, "--block needs a number of samples" };

            const auto text = args[++i].trim();
            const auto size = text.getIntValue();

            if (! text.containsOnly ("0123456789") || size < 1 || size > kMaxBlockSize)
                return { std::nullopt, "--block needs a whole number from 1 to " + juce::String (kMaxBlockSize) + ", got \"" + text + "\"" };

            options.blockSize = size;
        }
        else if (arg.startsWith ("-") && arg != "-")
        {
            return { std::nullopt, "unknown option \"" + arg + "\" (see --help)" };
        }
        else
        {
            positional.add (arg);
        }
    }

    if (options.mode != RenderOptions::Mode::render)
    {
        if (options.presetFile != juce::File())
            return { std::nullopt, "--preset applies to rendering a file (IN.wav OUT.wav)" };

        if (! positional.isEmpty())
            return { std::nullopt, "unexpected argument \"" + positional[0] + "\"" };

        return { options, {} };
    }

    if (positional.size() != 2)
        return { std::nullopt, "expected IN.wav OUT.wav (see --help)" };

    options.input = cwd.getChildFile (positional[0]);
    options.output = cwd.getChildFile (positional[1]);
    return { options, {} };
}

juce::String usageText()
{
    return "usage: trakvel-render [options] IN.wav OUT.wav\n"
           "       trakvel-render --demo [DIR]\n"
           "       trakvel-render --list-params\n"
           "       trakvel-render --bench\n"
           "       trakvel-render --worst-block [SECONDS]\n"
           "\n"
           "Runs a WAV file (mono or stereo) through Trakvel QX7215 and writes a 32-bit float WAV\n"
           "at the same rate and channel count.\n"
           "\n"
           "  --set ID=VALUE   set a parameter (normalised 0..1, as hosts see it) before playback;\n"
           "                   repeatable\n"
           "  --at SECONDS ID=VALUE\n"
           "                   change a parameter at that point of the file, between blocks, as a\n"
           "                   host would; model and oversampling changes take effect 50 ms later;\n"
           "                   repeatable\n"
           "  --preset FILE    load a preset file (.oqxp) before playback, as the editor does;\n"
           "                   --set and --at apply on top of it\n"
           "  --block N        host block size in samples (default 512)\n"
           "  --list-params    print each parameter's identifier, default and display text\n"
           "  --demo [DIR]     render the built-in demo phrase into DIR (default ./demo-output)\n"
           "                   through each pedal, with a picture of each result\n"
           "  --bench          time every pedal at every oversampling factor, stereo and mono\n"
           "                   (48 kHz, block 512), against the machine's critical-path bound\n"
           "  --worst-block [SECONDS]\n"
           "                   play the live scenario (an event every 1.5 s: model, oversampling and\n"
           "                   program changes, the mix, the footswitch, knob bursts, silence) of\n"
           "                   SECONDS (default 60) through every pedal at 1x and 8x, mono and\n"
           "                   stereo, in blocks of 64 and 128 at 48 kHz, and print per event kind\n"
           "                   the median, p99, p99.9 and worst processBlock in CPU time\n"
           "  --help           this text\n";
}
} // namespace trakvel::render
