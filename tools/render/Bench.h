#pragma once

namespace trakvel::render
{
/** Measures the filters' critical-path bound (CriticalPath), then times the processor on the
    built-in demo phrase for every pedal at every oversampling factor (stereo, 48 kHz, block 512,
    thread CPU time, best of several runs) and prints per case its speed in times real time and
    its share of the bound, marking the cases below the performance goal. Preparation is not
    timed. */
int runBench();
} // namespace trakvel::render
