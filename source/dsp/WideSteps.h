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

/** Whether the stages' one stereo loop while the clipping stage runs at the host rate (see
    StagesTogether.h) is compiled with AVX-512VL instead of AVX. The arithmetic is the same, and so
    are the bits; the compiler gets 32 vector registers instead of 16 and AVX-512's encodings, and
    the pedals' 1x loops measured up to a tenth faster with them (Lead's a few percent slower).
    Decided once per process: true when eight-lane steps are on (so TRAKVEL_FOUR_LANE_STEPS turns
    it off too) and the processor supports AVX-512VL. */
bool useAvx512StagesLoop();

/** Marks a function compiled with AVX enabled, where the wide steps are one instruction per lane
    group, one compiled with AVX-512, where eight lanes are, and one compiled with AVX-512VL (see
    useAvx512StagesLoop). */
#if defined(__x86_64__) && defined(__GNUC__)
    #define TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((target ("avx")))
    #define TRAKVEL_EIGHT_LANE_TARGET __attribute__ ((target ("avx512f")))
    #define TRAKVEL_AVX512VL_TARGET __attribute__ ((target ("avx512f,avx512vl")))
#else
    #define TRAKVEL_WIDE_STEPS_TARGET
    #define TRAKVEL_EIGHT_LANE_TARGET
    #define TRAKVEL_AVX512VL_TARGET
#endif
} // namespace trakvel
