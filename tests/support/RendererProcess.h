#pragma once

#include <juce_core/juce_core.h>

namespace trakvel::test
{
struct RendererRun
{
    int exitCode;
    juce::String output;
};

/** Runs the built renderer with the given arguments in `folder` and captures stdout and stderr. */
inline RendererRun runRenderer (const juce::File& folder, juce::StringArray args)
{
    args.insert (0, TRAKVEL_RENDER_EXE);
    const juce::File previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();
    juce::ChildProcess process;
    const auto started = process.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    previous.setAsCurrentWorkingDirectory();

    if (! started)
        return { -1, "could not start " + args[0] };

    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { int (process.getExitCode()), output };
}
} // namespace trakvel::test
