#pragma once

namespace trakvel::render
{
/** Times the processor on the built-in demo phrase for every pedal at every oversampling factor
    (stereo, 48 kHz, block 512, best of several runs) and prints one `MODEL FACTOR SPEED` line per
    case, SPEED in times real time. Preparation is not timed. */
int runBench();
} // namespace trakvel::render
