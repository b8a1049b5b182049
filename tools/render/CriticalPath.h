#pragma once

namespace trakvel::render
{
/** The latency floor of the oversampling filters on this machine. One filter step's recursion is
    one multiply followed by 16 dependent adds (14 subtractions and the two flush operations), and
    at factor F the up filter runs F such steps in series per host frame, so no code that keeps
    the filters' arithmetic can run a host frame faster than F x (multiply + 16 adds). */
struct CriticalPath
{
    double addNanoseconds = 0.0;      // one dependent double add (addsd), thread CPU time
    double multiplyNanoseconds = 0.0; // one dependent double multiply (mulsd)

    /** Measures both latencies with dependent chains in inline assembly (best of a few runs). */
    static CriticalPath measure();

    /** One filter step's recursion: a multiply and 16 dependent adds. */
    double filterStepNanoseconds() const { return multiplyNanoseconds + 16.0 * addNanoseconds; }

    double nanosecondsPerHostFrame (int factor) const { return factor * filterStepNanoseconds(); }

    /** The bound as times real time at a host rate. */
    double realTimeFactor (int factor, double sampleRate) const { return 1.0e9 / (nanosecondsPerHostFrame (factor) * sampleRate); }
};

/** Seconds of CPU time used by the calling thread so far. */
double threadCpuSeconds();
} // namespace trakvel::render
