#pragma once

namespace trakvel
{
/** Whether the oversampled sections run their stereo filter steps four lanes wide (up and down
    filter of both channels in one AVX step) instead of as two SSE2 pairs. Both give the same bits.
    Decided once per process: true when the processor and the system support AVX, unless the
    environment variable TRAKVEL_PAIR_STEPS is set (to run and check the pair steps on any machine). */
bool useWideSteps();

/** Whether a stereo diode stage that runs the dry path's filters in its own loop runs the eight
    lanes of both sections' filters in one AVX-512 step. Decided once per process: true when wide
    steps are on and the processor and the system support AVX-512, unless the environment
    variable TRAKVEL_FOUR_LANE_STEPS is set (to run and check the four-lane steps on such a
    machine). */
bool useEightLaneSteps();

/** Marks a function compiled with AVX enabled, where the wide steps are one instruction per lane
    group, and one compiled with AVX-512, where eight lanes are. */
#if defined(__x86_64__) && defined(__GNUC__)
    #define TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((target ("avx")))
    #define TRAKVEL_EIGHT_LANE_TARGET __attribute__ ((target ("avx512f")))
#else
    #define TRAKVEL_WIDE_STEPS_TARGET
    #define TRAKVEL_EIGHT_LANE_TARGET
#endif
} // namespace trakvel
