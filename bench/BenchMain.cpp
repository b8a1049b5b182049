#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The framework is up for the whole run and shut down before the process exits, as the plug-in's
// hosts do it; shutting it down from a static object's destructor at exit crashed.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
