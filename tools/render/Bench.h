#pragma once

namespace trakvel::render
{
/** Measures the filters' critical-path bound (CriticalPath) and, for the pedals whose clipper has
    memory, their table lookup's recursion (LookupChain); then times the processor on the built-in
    demo phrase for every pedal at every oversampling factor, stereo and mono (48 kHz, block 512,
    thread CPU time, best of several runs, after untimed warm-up blocks) and prints per case its
    speed in times real time, its share of its bound and mono's CPU time over stereo's, marking
    the cases below the performance goals. Preparation is not timed. */
int runBench();
} // namespace trakvel::render
