#pragma once

#include <cmath>

#include "dsp/lanes/Lanes.h"
#include "dsp/ModuleBase.h"
#include "dsp/lanes/PortableMath.h"

namespace trakvel
{
/** The op-amp's output swing: identity up to 4.153867856, a soft knee over 1 dB of input whose
    output level in dB is b - (b - T)^2 / 2, and a hard ceiling of 4.4 from 4.660716391 up, where
    knee and ceiling meet with matching slope. The output is always a float value widened to
    double; the knee's log and exp are portable::log and portable::exp, so the output is the same
    bits on every platform. Memoryless. The ceiling keeps every value that reaches a diode table
    inside the tables' x range of -4.5 to 4.5. */
class OpampLimiter final : public ModuleBase
{
public:
    static constexpr double kKneeStart = 4.153867856;
    static constexpr double kKneeEnd = 4.660716391;
    static constexpr double kCeiling = 4.4;
    static constexpr double kKneeLevelDb = 12.36905353;
    static constexpr double kDbPerNeper = 8.685889638065037;
    static constexpr double kNeperPerDb = 0.11512925464970228;

    /** The limiter on one value, in place. */
    static void limit (double& x)
    {
        double gain = 1.0;
        const double magnitude = std::fabs (x);
        if (magnitude > kKneeStart)
        {
            if (magnitude >= kKneeEnd)
            {
                gain = kCeiling / magnitude;
            }
            else
            {
                gain = kneeGain (magnitude);
            }
        }
        x = static_cast<double> (static_cast<float> (x * gain));
    }

    /** The gain inside the knee. Out of line, as the library calls it replaced were: inlined into
        the flattened oversampling loops, log and exp made those loops more instructions per block
        (docs/performance.md), although only samples inside the knee take that branch. */
    [[gnu::noinline]] static double kneeGain (double magnitude)
    {
        const double levelDb = portable::log (magnitude) * kDbPerNeper;
        return portable::exp ((kKneeLevelDb - levelDb) * ((levelDb - kKneeLevelDb) * 0.5) * kNeperPerDb);
    }

    /** limit() on both lanes; below the knee (gain 1, so x x gain is x) both lanes are only
        rounded to single precision, side by side. */
    static Lanes<2> limitPair (Lanes<2> v)
    {
        double first = v[0], second = v[1];
        if (std::fabs (first) <= kKneeStart && std::fabs (second) <= kKneeStart)
            return roundedToFloat (v);
        limit (first);
        limit (second);
        return Lanes<2> { first, second };
    }

    /** limit() on four lanes (code compiled with AVX). Unless a lane lies inside the knee, the
        lanes run side by side with no branch on where they lie: below the knee the gain is 1
        (x times 1 is x), from the knee's end it is the ceiling over the magnitude (the same
        correctly rounded division). */
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static Lanes<4> limitQuad (Lanes<4> v)
    {
        const Lanes<4> magnitude = magnitudes (v);
        const Mask<Lanes<4>> overKnee = magnitude >= splat<Lanes<4>> (kKneeEnd);
        if (__builtin_expect (anyLane ((magnitude > splat<Lanes<4>> (kKneeStart)) & ~overKnee), 0))
            return join (limitPair (low (v)), limitPair (high (v)));
        return roundedToFloat (v * selected (overKnee, splat<Lanes<4>> (kCeiling) / magnitude, splat<Lanes<4>> (1.0)));
    }
};
} // namespace trakvel
