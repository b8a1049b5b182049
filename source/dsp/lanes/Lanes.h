#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "InstructionSet.h"

#include <immintrin.h>

namespace trakvel
{
namespace detail
{
    template <int N>
    struct LaneVector
    {
        typedef double Type __attribute__ ((vector_size (8 * N)));
    };

    template <>
    struct LaneVector<1>
    {
        using Type = double;
    };

    /** Two lanes as a struct around the vector, with the vector's arithmetic and comparisons.
        Around the plain vector type, GCC assembled and spilled pair values where the struct's
        code keeps them in registers (docs/performance.md). The comparisons are the SSE2
        compare instructions: as the vector extension's comparisons, two of them combined with &
        were moved lane by lane through general registers before a lane test. */
    struct TwoLanes
    {
        using Vector = double __attribute__ ((vector_size (16)));
        using MaskVector = long long __attribute__ ((vector_size (16)));
        Vector v;

        TwoLanes() = default;
        TwoLanes (Vector vector) : v (vector) {}
        TwoLanes (double first, double second) : v (_mm_set_pd (second, first)) {}
        operator Vector() const { return v; }

        double operator[] (int lane) const { return v[lane]; }

        friend TwoLanes operator+ (TwoLanes a, TwoLanes b) { return a.v + b.v; }
        friend TwoLanes operator- (TwoLanes a, TwoLanes b) { return a.v - b.v; }
        friend TwoLanes operator* (TwoLanes a, TwoLanes b) { return a.v * b.v; }
        friend TwoLanes operator/ (TwoLanes a, TwoLanes b) { return a.v / b.v; }
        friend MaskVector operator< (TwoLanes a, TwoLanes b) { return reinterpret_cast<MaskVector> (_mm_cmplt_pd (a.v, b.v)); }
        friend MaskVector operator> (TwoLanes a, TwoLanes b) { return reinterpret_cast<MaskVector> (_mm_cmpgt_pd (a.v, b.v)); }
        friend MaskVector operator<= (TwoLanes a, TwoLanes b) { return reinterpret_cast<MaskVector> (_mm_cmple_pd (a.v, b.v)); }
        friend MaskVector operator>= (TwoLanes a, TwoLanes b) { return reinterpret_cast<MaskVector> (_mm_cmpge_pd (a.v, b.v)); }
    };

    template <>
    struct LaneVector<2>
    {
        using Type = TwoLanes;
    };
} // namespace detail

/** N doubles side by side (N = 1, 2, 4 or 8): Lanes<1> is double itself, Lanes<4> and Lanes<8>
    compiler vectors, and Lanes<2> a compiler vector wrapped in a struct (TwoLanes). Stereo code holds one channel per lane (Lanes<2>), the wide filter steps an
    oversampled section's up and down filter of both channels (Lanes<4>) and a companion
    section's four beside them (Lanes<8>).

    Each operation is the plain IEEE operation on each lane, so every lane is bit for bit the
    scalar result. Code compiled with AVX holds Lanes<4> in one register, code compiled with
    AVX-512 Lanes<8>; elsewhere the compiler splits them. Wider lanes go only to and from
    always-inlined functions compiled for their width, so that no call passes them in registers
    whose convention depends on the instruction set (the product library builds with -Wno-psabi
    for that reason). */
template <int N>
using Lanes = typename detail::LaneVector<N>::Type;

template <typename T>
constexpr int kLaneCount = static_cast<int> (sizeof (T) / sizeof (double));

/** A comparison's result on lanes T: all ones in a lane where it held (bool for double). */
template <typename T>
using Mask = decltype (T {} < T {});

namespace detail
{
    // Four and eight lanes are built in functions compiled for their width, which the callers
    // compiled for it inline: built in a function compiled without it, the vector is put
    // together lane by lane before it is inlined, even from a constant.
    TRAKVEL_WIDE_STEPS_TARGET inline Lanes<4> splatFour (double value) { return Lanes<4> { value, value, value, value }; }

    TRAKVEL_EIGHT_LANE_TARGET inline Lanes<8> splatEight (double value)
    {
        return Lanes<8> { value, value, value, value, value, value, value, value };
    }
} // namespace detail

/** value in every lane. */
template <typename T>
[[gnu::always_inline]] inline T splat (double value)
{
    if constexpr (kLaneCount<T> == 1)
        return value;
    else if constexpr (kLaneCount<T> == 2)
        return T { value, value };
    else if constexpr (kLaneCount<T> == 4)
        return detail::splatFour (value);
    else
        return detail::splatEight (value);
}

/** kLaneCount<T> consecutive doubles, no alignment required. */
template <typename T>
[[gnu::always_inline]] inline T load (const double* values)
{
    T lanes;
    std::memcpy (&lanes, values, sizeof (lanes));
    return lanes;
}

template <typename T>
[[gnu::always_inline]] inline void store (double* values, T lanes)
{
    std::memcpy (values, &lanes, sizeof (lanes));
}

/** The first and the second half of the lanes. */
template <typename T>
[[gnu::always_inline]] inline auto low (T lanes)
{
    if constexpr (kLaneCount<T> == 2)
        return lanes[0];
    else if constexpr (kLaneCount<T> == 4)
        return Lanes<2> (__builtin_shufflevector (lanes, lanes, 0, 1));
    else
        return Lanes<4> (__builtin_shufflevector (lanes, lanes, 0, 1, 2, 3));
}

template <typename T>
[[gnu::always_inline]] inline auto high (T lanes)
{
    if constexpr (kLaneCount<T> == 2)
        return lanes[1];
    else if constexpr (kLaneCount<T> == 4)
        return Lanes<2> (__builtin_shufflevector (lanes, lanes, 2, 3));
    else
        return Lanes<4> (__builtin_shufflevector (lanes, lanes, 4, 5, 6, 7));
}

/** low in the first half of the lanes, high in the second. */
template <typename T>
[[gnu::always_inline]] inline auto join (T low, T high)
{
    if constexpr (kLaneCount<T> == 1)
        return Lanes<2> { low, high };
    else if constexpr (kLaneCount<T> == 2)
        return Lanes<4> (__builtin_shufflevector (low.v, high.v, 0, 1, 2, 3));
    else
        return Lanes<8> (__builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7));
}

/** Whether the comparison held in every lane, and in any lane. */
template <typename M>
[[gnu::always_inline]] inline bool allLanes (M mask)
{
    if constexpr (std::is_same_v<M, bool>)
        return mask;
    else
    {
        bool all = true;
        for (std::size_t lane = 0; lane < sizeof (M) / sizeof (mask[0]); ++lane)
            all = all && mask[lane] != 0;
        return all;
    }
}

template <typename M>
[[gnu::always_inline]] inline bool anyLane (M mask)
{
    if constexpr (std::is_same_v<M, bool>)
        return mask;
    else
    {
        bool any = false;
        for (std::size_t lane = 0; lane < sizeof (M) / sizeof (mask[0]); ++lane)
            any = any || mask[lane] != 0;
        return any;
    }
}

// The lane tests as one instruction each (the generic form above takes several).
[[gnu::always_inline]] inline bool allLanes (Mask<Lanes<2>> mask)
{
    return _mm_movemask_pd (reinterpret_cast<__m128d> (mask)) == 3;
}

#if TRAKVEL_LEVEL_TARGETS // AVX instructions, only in functions compiled for the avx level

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline bool allLanes (Mask<Lanes<4>> mask)
{
    return _mm256_movemask_pd (reinterpret_cast<__m256d> (mask)) == 15;
}

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline bool anyLane (Mask<Lanes<4>> mask)
{
    return _mm256_movemask_pd (reinterpret_cast<__m256d> (mask)) != 0;
}
#endif

namespace detail
{
    /** The lanes' bits as integer lanes, and back. */
    template <typename T>
    [[gnu::always_inline]] inline Mask<T> bitsOf (T lanes)
    {
        if constexpr (kLaneCount<T> == 2)
            return reinterpret_cast<Mask<T>> (lanes.v);
        else
            return reinterpret_cast<Mask<T>> (lanes);
    }

    template <typename T>
    [[gnu::always_inline]] inline T fromBits (Mask<T> bits)
    {
        if constexpr (kLaneCount<T> == 2)
            return T (reinterpret_cast<typename T::Vector> (bits));
        else
            return reinterpret_cast<T> (bits);
    }
} // namespace detail

/** Per lane: whenTrue where the comparison held, whenFalse elsewhere. */
template <typename T>
[[gnu::always_inline]] inline T selected (Mask<T> mask, T whenTrue, T whenFalse)
{
    return detail::fromBits<T> ((mask & detail::bitsOf (whenTrue)) | (~mask & detail::bitsOf (whenFalse)));
}

/** |lanes| on each lane (the sign bit cleared, as std::fabs). */
template <typename T>
[[gnu::always_inline]] inline T magnitudes (T lanes)
{
    return detail::fromBits<T> (detail::bitsOf (lanes) & ~detail::bitsOf (splat<T> (-0.0)));
}

/** Each lane rounded to single precision and widened back. */
[[gnu::always_inline]] inline double roundedToFloat (double value) { return static_cast<double> (static_cast<float> (value)); }

[[gnu::always_inline]] inline Lanes<2> roundedToFloat (Lanes<2> lanes)
{
    return _mm_cvtps_pd (_mm_cvtpd_ps (lanes));
}

/** Each lane rounded to single precision, times factor in single precision, widened back. */
[[gnu::always_inline]] inline double timesFloat (double value, float factor)
{
    return static_cast<double> (static_cast<float> (value) * factor);
}

[[gnu::always_inline]] inline Lanes<2> timesFloat (Lanes<2> lanes, float factor)
{
    return _mm_cvtps_pd (_mm_mul_ps (_mm_cvtpd_ps (lanes), _mm_set1_ps (factor)));
}

/** Four floats and four ints side by side: a table row, and four lanes' cells. */
using FloatQuad = float __attribute__ ((vector_size (16)));
using IntQuad = int __attribute__ ((vector_size (16)));

/** { a[0], b[0] } and { a[1], b[1] }. */
[[gnu::always_inline]] inline Lanes<2> firstLanes (Lanes<2> a, Lanes<2> b) { return __builtin_shufflevector (a.v, b.v, 0, 2); }
[[gnu::always_inline]] inline Lanes<2> secondLanes (Lanes<2> a, Lanes<2> b) { return __builtin_shufflevector (a.v, b.v, 1, 3); }

/** Two consecutive floats, no alignment required, widened to double: one eight-byte load. */
[[gnu::always_inline]] inline Lanes<2> loadWidened (const float* values)
{
    return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (values))));
}

/** Each lane truncated towards zero to an int, in the first two of the four ints (the others
    0); NaN and values beyond the int range give INT_MIN, as the x86 conversion does. */
[[gnu::always_inline]] inline IntQuad truncatedToInt (Lanes<2> lanes) { return reinterpret_cast<IntQuad> (_mm_cvttpd_epi32 (lanes)); }

/** The first two ints widened to double (exactly). */
[[gnu::always_inline]] inline Lanes<2> widenedPair (IntQuad i) { return _mm_cvtepi32_pd (reinterpret_cast<__m128i> (i)); }

/** Int `lane` (0 or 1), not negative, as an unsigned size: one move out of the vector register,
    after a shuffle for lane 1. */
template <int lane>
[[gnu::always_inline]] inline std::size_t indexLane (IntQuad i)
{
    static_assert (lane == 0 || lane == 1);
    const __m128i v = reinterpret_cast<__m128i> (i);
    if constexpr (lane == 0)
        return static_cast<unsigned> (_mm_cvtsi128_si32 (v));
    else
        return static_cast<unsigned> (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (v, 1)));
}

/** Each float widened to double. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline Lanes<4> widened (FloatQuad f)
{
#if TRAKVEL_LEVEL_TARGETS
    return reinterpret_cast<Lanes<4>> (_mm256_cvtps_pd (reinterpret_cast<__m128> (f)));
#else
    return __builtin_convertvector (f, Lanes<4>);
#endif
}

/** Each int widened to double (exactly). */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline Lanes<4> widened (IntQuad i)
{
#if TRAKVEL_LEVEL_TARGETS
    return reinterpret_cast<Lanes<4>> (_mm256_cvtepi32_pd (reinterpret_cast<__m128i> (i)));
#else
    return __builtin_convertvector (i, Lanes<4>);
#endif
}

/** Each lane rounded to single precision, as static_cast<float>. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline FloatQuad narrowed (Lanes<4> lanes)
{
#if TRAKVEL_LEVEL_TARGETS
    return reinterpret_cast<FloatQuad> (_mm256_cvtpd_ps (reinterpret_cast<__m256d> (lanes)));
#else
    return __builtin_convertvector (lanes, FloatQuad);
#endif
}

[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline Lanes<4> roundedToFloat (Lanes<4> lanes) { return widened (narrowed (lanes)); }

/** Each lane truncated towards zero to an int; NaN and values beyond the int range give INT_MIN,
    as the x86 conversion does. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline IntQuad truncatedToInt (Lanes<4> lanes)
{
#if TRAKVEL_LEVEL_TARGETS
    return reinterpret_cast<IntQuad> (_mm256_cvttpd_epi32 (reinterpret_cast<__m256d> (lanes)));
#else
    const Mask<Lanes<4>> inRange = magnitudes (lanes) < splat<Lanes<4>> (2147483648.0);
    const IntQuad inRangeLanes = __builtin_convertvector (inRange, IntQuad);
    const IntQuad truncated = __builtin_convertvector (selected (inRange, lanes, splat<Lanes<4>> (0.0)), IntQuad);
    return (truncated & inRangeLanes) | (~inRangeLanes & IntQuad { INT_MIN, INT_MIN, INT_MIN, INT_MIN });
#endif
}

/** The four ints as scalars, lane 0 first, taken out as two 64-bit halves (lane 0 in the low
    bits of the first, the processor being little-endian): two moves out of the vector
    register instead of four lane extracts, each of which takes longer. */
[[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET inline std::array<int, 4> intLanes (IntQuad i)
{
    using Halves = unsigned long long __attribute__ ((vector_size (16)));
    const Halves halves = reinterpret_cast<Halves> (i);
    const unsigned long long first = halves[0], second = halves[1];
    return { static_cast<int> (static_cast<unsigned> (first)), static_cast<int> (static_cast<unsigned> (first >> 32)),
             static_cast<int> (static_cast<unsigned> (second)), static_cast<int> (static_cast<unsigned> (second >> 32)) };
}
} // namespace trakvel
