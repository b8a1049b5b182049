#pragma once

#include <array>
#include <climits>

#include "DoublePair.h"
#include "InstructionSet.h"

// The AVX intrinsics below only where TRAKVEL_WIDE_STEPS_TARGET compiles their callers with AVX.
#include <immintrin.h>

namespace trakvel
{
/** Four doubles side by side: the up and the down filter of both channels in one step.

    A compiler vector: each operation is the plain IEEE operation on each lane, so every lane is
    bit for bit the scalar result. Code that runs with AVX enabled (see InstructionSet.h) holds one in
    a single register; elsewhere the compiler splits it into two SSE2 pairs. */
using DoubleQuad = double __attribute__ ((vector_size (32)));

// Quads go only to and from always-inlined functions compiled with AVX (TRAKVEL_WIDE_STEPS_TARGET),
// so no call passes one in registers whose convention depends on AVX (the product library builds
// with -Wno-psabi for that reason). Code that holds quads is compiled with AVX too; there each
// helper below is one or two instructions (the compiler's generic lowering of the conversions
// and lane tests takes several).

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad loadQuad (const double* fourValues)
{
    DoubleQuad q;
    __builtin_memcpy (&q, fourValues, sizeof (q));
    return q;
}

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline void storeQuad (double* fourValues, DoubleQuad q) { __builtin_memcpy (fourValues, &q, sizeof (q)); }

using FloatQuad = float __attribute__ ((vector_size (16)));
using IntQuad = int __attribute__ ((vector_size (16)));
using MaskQuad = long long __attribute__ ((vector_size (32))); // a comparison's result: all ones where true

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad splatQuad (double value) { return DoubleQuad { value, value, value, value }; }

/** Whether the comparison held in every lane. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline bool allLanes (MaskQuad mask)
{
    return _mm256_movemask_pd (reinterpret_cast<__m256d> (mask)) == 15;
}

/** Whether the comparison held in any lane. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline bool anyLane (MaskQuad mask)
{
    return _mm256_movemask_pd (reinterpret_cast<__m256d> (mask)) != 0;
}

/** Per lane: whenTrue where the comparison held, whenFalse elsewhere. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad selected (MaskQuad mask, DoubleQuad whenTrue, DoubleQuad whenFalse)
{
    return reinterpret_cast<DoubleQuad> ((mask & reinterpret_cast<MaskQuad> (whenTrue)) | (~mask & reinterpret_cast<MaskQuad> (whenFalse)));
}

/** |q| on each lane (the sign bit cleared, as std::fabs). */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad magnitudes (DoubleQuad q)
{
    return reinterpret_cast<DoubleQuad> (reinterpret_cast<MaskQuad> (q) & ~reinterpret_cast<MaskQuad> (splatQuad (-0.0)));
}

/** Each float widened to double. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad widened (FloatQuad f)
{
    return reinterpret_cast<DoubleQuad> (_mm256_cvtps_pd (reinterpret_cast<__m128> (f)));
}

/** Each int widened to double (exactly). */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad widened (IntQuad i)
{
    return reinterpret_cast<DoubleQuad> (_mm256_cvtepi32_pd (reinterpret_cast<__m128i> (i)));
}

/** Each lane truncated towards zero to an int; NaN and values beyond the int range give INT_MIN,
    as the x86 conversion does. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline IntQuad truncatedToInt (DoubleQuad q)
{
    return reinterpret_cast<IntQuad> (_mm256_cvttpd_epi32 (reinterpret_cast<__m256d> (q)));
}

/** The four ints as scalars, lane 0 first, taken out as two 64-bit halves (lane 0 in the low
    bits of the first, the processor being little-endian): two moves out of the vector
    register instead of four lane extracts, each of which takes longer. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline std::array<int, 4> intLanes (IntQuad i)
{
    using Halves = unsigned long long __attribute__ ((vector_size (16)));
    const Halves halves = reinterpret_cast<Halves> (i);
    const unsigned long long low = halves[0], high = halves[1];
    return { static_cast<int> (static_cast<unsigned> (low)), static_cast<int> (static_cast<unsigned> (low >> 32)),
             static_cast<int> (static_cast<unsigned> (high)), static_cast<int> (static_cast<unsigned> (high >> 32)) };
}

/** Each lane rounded to single precision, as static_cast<float>. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline FloatQuad narrowed (DoubleQuad q)
{
    return reinterpret_cast<FloatQuad> (_mm256_cvtpd_ps (reinterpret_cast<__m256d> (q)));
}

/** Each lane rounded to single precision and widened back. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad roundedToFloat (DoubleQuad q) { return widened (narrowed (q)); }

/** low in lanes 0-1, high in lanes 2-3. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoubleQuad joinPairs (DoublePair low, DoublePair high)
{
    return __builtin_shufflevector (low.lanes, high.lanes, 0, 1, 2, 3);
}

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoublePair lowPair (DoubleQuad q)
{
    return { __builtin_shufflevector (q, q, 0, 1) };
}

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline DoublePair highPair (DoubleQuad q)
{
    return { __builtin_shufflevector (q, q, 2, 3) };
}
} // namespace trakvel
