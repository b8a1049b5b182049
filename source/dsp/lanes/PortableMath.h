#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace trakvel::portable
{
/** The elementary functions that feed the sound, written out so that every platform computes the
    same bits: the platform's math library differs from machine to machine by an ulp here and
    there, and the 8x filters turn one ulp in a knob-law coefficient into about 1e-3 of the signal.
    Each function uses only IEEE-754 double +, -, *, / in a fixed order and exact bit manipulation,
    so any IEEE machine that compiles without contraction into FMA (the build forbids it) gives the
    same result. Inline: the limiter calls log and exp per oversampled sample in its knee.

    The algorithms are the classic fdlibm ones (reduction by a two-part ln 2 whose high part has
    enough trailing zero bits that k x ln2High is exact, and minimax kernels on the reduced
    interval); both are accurate to below 1 ulp over the whole domain. */

namespace detail
{
inline std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

inline double fromBits (std::uint64_t bits)
{
    double x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

/** 2^k for a normal exponent, -1022 <= k <= 1023, assembled in the exponent field. */
inline double powerOfTwo (int k) { return fromBits (static_cast<std::uint64_t> (k + 1023) << 52); }

constexpr double kLn2High = 0x1.62e42feep-1; // ln 2 to 32 bits: k x kLn2High is exact for |k| < 2^21
constexpr double kLn2Low = 0x1.a39ef35793c76p-33; // ln 2 - kLn2High
} // namespace detail

/** e^x to within 1 ulp (subnormal results to within 1 ulp of the subnormal spacing). NaN gives
    NaN, +inf and anything from 709.78 up give +inf, -inf and anything below -745.14 give +0. */
inline double exp (double x)
{
    constexpr double kOverflowFrom = 0x1.62e42fefa39efp+9; // ln(largest double), 709.78...
    constexpr double kUnderflowBelow = -0x1.74910d52d3051p+9; // ln(2^-1075), -745.13...
    constexpr double kTiny = 0x1p-28; // below this e^x rounds to 1 + x
    constexpr double kHalfLn2 = 0x1.62e42fefa39efp-2;
    constexpr double kOneOverLn2 = 0x1.71547652b82fep+0;
    // Minimax polynomial in r^2 for r (e^r + 1) / (e^r - 1) - 2 on |r| <= ln2 / 2 (fdlibm's P1..P5).
    constexpr double kP1 = 0x1.555555555553ep-3, kP2 = -0x1.6c16c16bebd93p-9, kP3 = 0x1.1566aaf25de2cp-14,
                     kP4 = -0x1.bbd41c5d26bf1p-20, kP5 = 0x1.6376972bea4d0p-25;

    if (x != x)
        return x + x;
    if (x > kOverflowFrom)
        return std::numeric_limits<double>::infinity();
    if (x < kUnderflowBelow)
        return 0.0;

    // x = k ln2 + r with k the integer nearest x / ln2, r = high - low, |r| <= ln2 / 2 (a hair
    // more where x / ln2 rounds onto the tie). high is exact (Sterbenz) and low carries the rest.
    const double magnitude = x < 0.0 ? -x : x;
    int k = 0;
    double high = x, low = 0.0;
    if (magnitude > kHalfLn2)
    {
        k = static_cast<int> (x * kOneOverLn2 + (x < 0.0 ? -0.5 : 0.5));
        high = x - static_cast<double> (k) * detail::kLn2High;
        low = static_cast<double> (k) * detail::kLn2Low;
    }
    else if (magnitude < kTiny)
    {
        return 1.0 + x;
    }
    const double r = high - low;

    // e^r = 1 + 2r / (R(r) - r), R(r) = r (e^r + 1) / (e^r - 1) = 2 + r^2 P(r^2); with c = r - r^2 P:
    // e^r = 1 + r + r c / (2 - c), added up so that the largest rounding comes last.
    const double r2 = r * r;
    const double c = r - r2 * (kP1 + r2 * (kP2 + r2 * (kP3 + r2 * (kP4 + r2 * kP5))));
    if (k == 0)
        return 1.0 - ((r * c) / (c - 2.0) - r);
    const double y = 1.0 - ((low - (r * c) / (2.0 - c)) - high);

    // y x 2^k: exact while the result is normal; one rounding where it is subnormal.
    if (k > 1023)
        return y * 2.0 * detail::powerOfTwo (1023);
    if (k >= -1021)
        return y * detail::powerOfTwo (k);
    return y * detail::powerOfTwo (k + 1000) * detail::powerOfTwo (-1000);
}

/** ln x to within 1 ulp. NaN gives NaN, x < 0 (and -inf) gives NaN, +-0 gives -inf, +inf gives
    +inf, 1 gives +0. */
inline double log (double x)
{
    constexpr double kTwoTo54 = 0x1p54;
    constexpr std::uint64_t kFractionBits = 0x000fffffffffffffull;
    constexpr std::uint64_t kExponentOfOne = 0x3ff0000000000000ull, kExponentOfHalf = 0x3fe0000000000000ull;
    constexpr std::uint32_t kRootTwoFractionHigh = 0x6a09c; // top 20 fraction bits from which m >= sqrt 2
    // Minimax polynomial R(z) = Lg1 z + ... + Lg7 z^7 for (ln(1 + f) - 2s) / s, z = s^2,
    // s = f / (2 + f), on |s| <= 0.1716 (fdlibm's Lg1..Lg7).
    constexpr double kLg1 = 0x1.5555555555593p-1, kLg2 = 0x1.999999997fa04p-2, kLg3 = 0x1.2492494229359p-2,
                     kLg4 = 0x1.c71c51d8e78afp-3, kLg5 = 0x1.7466496cb03dep-3, kLg6 = 0x1.39a09d078c69fp-3,
                     kLg7 = 0x1.2f112df3e5244p-3;

    if (x != x)
        return x + x;
    if (x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (x == std::numeric_limits<double>::infinity())
        return x;

    int k = 0;
    if (x < std::numeric_limits<double>::min())
    {
        x *= kTwoTo54; // subnormal: exact scaling into the normal range
        k = -54;
    }

    // x = 2^k m with sqrt(2)/2 <= m < sqrt(2), f = m - 1 (exact: Sterbenz).
    const std::uint64_t bits = detail::bitsOf (x);
    const auto fractionHigh = static_cast<std::uint32_t> ((bits >> 32) & 0xfffffu);
    const bool halved = fractionHigh >= kRootTwoFractionHigh;
    k += static_cast<int> (bits >> 52) - 1023 + (halved ? 1 : 0);
    const double m = detail::fromBits ((bits & kFractionBits) | (halved ? kExponentOfHalf : kExponentOfOne));
    const double f = m - 1.0;
    const double dk = static_cast<double> (k);

    if (((fractionHigh + 2u) & 0xfffffu) < 3u) // |f| < 2^-20: two terms of the series suffice
    {
        if (f == 0.0)
            return k == 0 ? 0.0 : dk * detail::kLn2High + dk * detail::kLn2Low;
        const double r = f * f * (0.5 - 0.33333333333333333 * f);
        if (k == 0)
            return f - r;
        return dk * detail::kLn2High - ((r - dk * detail::kLn2Low) - f);
    }

    // ln(1 + f) = 2s + s R(s^2) = f - s (f - R) = f - (f^2/2 - s (f^2/2 + R)).
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double evenTerms = w * (kLg2 + w * (kLg4 + w * kLg6));
    const double oddTerms = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
    const double r = oddTerms + evenTerms;
    if (fractionHigh >= 0x6147a && fractionHigh <= 0x6b851) // |f| near its largest: the f^2/2 form rounds better
    {
        const double halfSquare = 0.5 * f * f;
        if (k == 0)
            return f - (halfSquare - s * (halfSquare + r));
        return dk * detail::kLn2High - ((halfSquare - (s * (halfSquare + r) + dk * detail::kLn2Low)) - f);
    }
    if (k == 0)
        return f - s * (f - r);
    return dk * detail::kLn2High - ((s * (f - r) - dk * detail::kLn2Low) - f);
}

/** base^exponent in single precision: e^(exponent ln|base|) in double, rounded once to float.
    The double intermediate is within about |exponent ln base| x 2^-52 of the exact power, far
    below half a float ulp (2^-24), so the result is the correctly rounded float except where the
    exact power lies within that distance of a rounding boundary. Special values as std::pow:
    anything to the power 0 and 1 to any power are 1 (even NaN); otherwise NaN in gives NaN; a
    negative finite base to a non-integer power is NaN; zeros, infinities and negative bases to
    integer powers follow the sign rules of IEEE-754 pow. */
inline float pow (float base, float exponent)
{
    constexpr float kAllEven = 0x1p24f; // every float of at least this magnitude is an even integer

    if (exponent == 0.0f || base == 1.0f)
        return 1.0f;
    if (base != base || exponent != exponent)
        return base + exponent;

    const float exponentMagnitude = exponent < 0.0f ? -exponent : exponent;
    const float baseMagnitude = base < 0.0f ? -base : base;
    if (exponentMagnitude == std::numeric_limits<float>::infinity())
    {
        if (baseMagnitude == 1.0f)
            return 1.0f;
        return (baseMagnitude > 1.0f) == (exponent > 0.0f) ? std::numeric_limits<float>::infinity() : 0.0f;
    }

    bool integer = exponentMagnitude >= kAllEven, odd = false;
    if (! integer)
    {
        const auto whole = static_cast<std::int32_t> (exponent);
        integer = static_cast<float> (whole) == exponent;
        odd = integer && (whole & 1) != 0;
    }
    std::uint32_t baseBits;
    std::memcpy (&baseBits, &base, sizeof (baseBits));
    const bool negativeBase = (baseBits >> 31) != 0; // -0 included
    if (base < 0.0f && baseMagnitude != std::numeric_limits<float>::infinity() && ! integer)
        return std::numeric_limits<float>::quiet_NaN();

    // Zero and infinite bases need no case of their own: ln gives -inf or +inf and e^(+-inf) is
    // +inf or 0 as the sign of the product says.
    const auto magnitude = static_cast<float> (
        portable::exp (static_cast<double> (exponent) * portable::log (static_cast<double> (baseMagnitude))));
    return negativeBase && odd ? -magnitude : magnitude;
}
} // namespace trakvel::portable
