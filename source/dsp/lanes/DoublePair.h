#pragma once

#include <emmintrin.h>
#include <type_traits>

#include "InstructionSet.h"

namespace trakvel
{
/** Two doubles processed side by side: the first and the second channel of a stereo signal.

    Every operation is the plain IEEE operation applied to each lane, so a result lane is bit for
    bit the value that the scalar code computes for that channel; the pair only saves instructions.
    One SSE2 register. */
struct DoublePair
{
    __m128d lanes;

    static DoublePair of (double first, double second) { return { _mm_set_pd (second, first) }; }
    static DoublePair broadcast (double value) { return { _mm_set1_pd (value) }; }
    static DoublePair load (const double* twoValues) { return { _mm_loadu_pd (twoValues) }; }
    void store (double* twoValues) const { _mm_storeu_pd (twoValues, lanes); }
    double first() const { return _mm_cvtsd_f64 (lanes); }
    double second() const { return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes, lanes)); }

    /** Each lane rounded to single precision and widened back. */
    DoublePair roundedToFloat() const { return { _mm_cvtps_pd (_mm_cvtpd_ps (lanes)) }; }
    /** Each lane rounded to single precision, times factor in single precision, widened back. */
    DoublePair timesFloat (float factor) const { return { _mm_cvtps_pd (_mm_mul_ps (_mm_cvtpd_ps (lanes), _mm_set1_ps (factor))) }; }

    /** Whether both lanes lie strictly between low and high (false for NaN). */
    bool bothBetween (double low, double high) const
    {
        const __m128d inside = _mm_and_pd (_mm_cmpgt_pd (lanes, _mm_set1_pd (low)), _mm_cmplt_pd (lanes, _mm_set1_pd (high)));
        return _mm_movemask_pd (inside) == 3;
    }

    friend DoublePair operator+ (DoublePair a, DoublePair b) { return { _mm_add_pd (a.lanes, b.lanes) }; }
    friend DoublePair operator- (DoublePair a, DoublePair b) { return { _mm_sub_pd (a.lanes, b.lanes) }; }
    friend DoublePair operator* (DoublePair a, DoublePair b) { return { _mm_mul_pd (a.lanes, b.lanes) }; }
};

/** Code written once for one channel (double) and two (DoublePair): the value rounded to single
    precision and widened back, and that times factor in single precision. */
inline double roundedToFloat (double value) { return static_cast<double> (static_cast<float> (value)); }
inline DoublePair roundedToFloat (DoublePair value) { return value.roundedToFloat(); }
inline double timesFloat (double value, float factor) { return static_cast<double> (static_cast<float> (value) * factor); }
inline DoublePair timesFloat (DoublePair value, float factor) { return value.timesFloat (factor); }

/** value as a T: the double itself, or a pair holding it in both lanes. For code written once
    for one channel (double) and for two side by side (DoublePair). */
template <typename T>
T splat (double value)
{
    if constexpr (std::is_same_v<T, double>)
        return value;
    else
        return DoublePair::broadcast (value);
}
} // namespace trakvel
