#pragma once

namespace trakvel
{
/** Whether the oversampled sections run their stereo filter steps four lanes wide (up and down
    filter of both channels in one AVX step) instead of as two SSE2 pairs. Both give the same bits.
    Decided once per process: true when the processor and the system support AVX, unless the
    environment variable TRAKVEL_PAIR_STEPS is set (to run and check the pair steps on any machine). */
bool useWideSteps();

/** Marks a function compiled with AVX enabled, where the wide steps are one instruction per lane group. */
#if defined(__x86_64__) && defined(__GNUC__)
    #define TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((target ("avx")))
#else
    #define TRAKVEL_WIDE_STEPS_TARGET
#endif
} // namespace trakvel
