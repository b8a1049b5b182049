#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>

namespace
{
/** The console's report, followed by mono's CPU time over stereo's for every case that was run
    both ways: "modelMono<X>/exponent:k" against "modelStereo<X>/exponent:k". */
class MonoOverStereoReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.error_occurred == false)
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string mono = "Mono", stereo = "Stereo";
        for (const auto& [name, monoTime] : cpuTimes)
        {
            const auto at = name.find (mono + "<");
            if (at == std::string::npos)
                continue;
            auto stereoName = name;
            stereoName.replace (at, mono.size(), stereo);
            if (const auto it = cpuTimes.find (stereoName); it != cpuTimes.end())
                std::cout << "mono/stereo CPU " << std::fixed << std::setprecision (2) << monoTime / it->second << "  " << name << '\n';
        }
    }

private:
    std::map<std::string, double> cpuTimes;
};
} // namespace

// The framework is up for the whole run and shut down before the process exits, as the plug-in's
// hosts do it; shutting it down from a static object's destructor at exit crashed.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    MonoOverStereoReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
