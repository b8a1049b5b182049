/*
 * Measures the accuracy of the portable exp, log and pow against long double references, and pins
 * their results for special inputs. In the accuracy tests, random inputs are drawn from named
 * ranges, each error is expressed in units of the result type's spacing, and a range passes on its
 * worst sample or on a count of wrong results. The special-value tests compare exactly, down to
 * the sign of a zero. Generators have fixed seeds, so a failure comes back with the same inputs
 * when the same standard library is used.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "dsp/lanes/PortableMath.h"

// The references are glibc's expl, logl and powl: within about one long-double ulp (2^-63
// relative), 2^-11 of a double ulp, so an error they report is the function's own to within 0.001 ulp.

namespace trakvel
{
namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

enum class Spacing
{
    linear,     // uniform in value
    logarithmic // uniform in bit pattern: every binade between the ends equally often
};

struct Range
{
    const char* name;
    double from, to; // same sign for logarithmic spacing
    Spacing spacing;
};

// Logarithmic spacing relies on the bit patterns of positive doubles rising with their values: a
// uniform integer between two patterns gives each binade an equal share. From 1.0 to 4.0, half of
// the draws land in [1, 2) and half in [2, 4). The sign is taken off first and put back from
// `from` alone, which is why both ends need the same sign.
double draw (const Range& range, std::mt19937_64& random)
{
    if (range.spacing == Spacing::linear)
        return std::uniform_real_distribution<double> (range.from, range.to) (random);

    const auto bitsOf = [] (double x)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    };
    const auto low = bitsOf (std::fabs (range.from)), high = bitsOf (std::fabs (range.to));
    // The distribution needs its lower bound first, and a negative range written from -1.0 towards
    // zero would have the larger magnitude in `from`.
    const auto bits = std::uniform_int_distribution<std::uint64_t> (std::min (low, high), std::max (low, high)) (random);
    double magnitude;
    std::memcpy (&magnitude, &bits, sizeof (magnitude));
    return range.from < 0.0 ? -magnitude : magnitude;
}

/** How far a result lies from the exact value, in units of the spacing of the result's type at the
    exact value (the subnormal spacing below the normal range). */
template <typename Result>
long double ulpsOff (Result result, long double exact)
{
    using limits = std::numeric_limits<Result>;
    const long double magnitude = std::fabs (exact);
    // For a double near 1.5 the exponent is 0 and the spacing 2^(0 + 1 - 53) = 2^-52. Below the
    // normal range it stays fixed, for a float at 2^(-125 - 24) = 2^-149. An exact value of zero
    // takes that first branch too, so ilogb is not asked for the exponent of zero.
    const long double spacing = magnitude < limits::min() ? std::ldexp (1.0L, limits::min_exponent - limits::digits)
                                                           : std::ldexp (1.0L, std::ilogb (magnitude) + 1 - limits::digits);
    return std::fabs (static_cast<long double> (result) - exact) / spacing;
}

struct Worst
{
    long double ulps = 0.0L;
    double at = 0.0;

    void note (long double ulpsHere, double input)
    {
        // A strict comparison keeps the first of several equally bad inputs, and leaves `at` at 0
        // while every result is exact.
        if (ulpsHere > ulps)
        {
            ulps = ulpsHere;
            at = input;
        }
    }
};

// Stricter than == for zeros, since 0.0 and -0.0 differ here, and looser for NaNs, since two of
// them match whatever their sign or payload.
bool sameValue (double a, double b) { return (std::isnan (a) && std::isnan (b)) || (a == b && std::signbit (a) == std::signbit (b)); }

constexpr int kSamplesPerRange = 60000;

/** Over random inputs from each range, `function` lies within one ulp of `reference` (long double). */
template <std::size_t N, typename Function, typename Reference>
void expectWithinOneUlp (const Range (&ranges)[N], std::uint64_t seed, Function function, Reference reference)
{
    // One generator runs on through the ranges, so inserting a range or changing the sample count
    // gives the later ranges other inputs.
    std::mt19937_64 random (seed);
    for (const auto& range : ranges)
    {
        Worst worst;
        for (int n = 0; n < kSamplesPerRange; ++n)
        {
            const double x = draw (range, random);
            // Widening the double input to long double is exact, so both sides see the same x and
            // the whole difference belongs to the result.
            worst.note (ulpsOff (function (x), reference (static_cast<long double> (x))), x);
        }
        EXPECT_LT (worst.ulps, 1.0L) << range.name << ", worst at " << worst.at;
    }
}
} // namespace

TEST (PortableMath, ExpIsWithinOneUlpEverywhere)
{
    // The linear ranges end just inside the limits of double. The logarithm of the largest double
    // is about 709.783 and that of the smallest normal one about -708.396, so 709.78 still gives a
    // finite result and -708.39 a normal one. Past -708.4 the spacing no longer shrinks with the
    // result, so the bound becomes an absolute one.
    const Range ranges[] = {
        { "the limiter's knee", -0.0576, 0.0, Spacing::linear },
        { "the reduced interval and a little beyond", -0.4, 0.4, Spacing::linear },
        { "normal results", -708.39, 709.78, Spacing::linear },
        { "subnormal results", -745.13, -708.4, Spacing::linear },
        { "small positive arguments", 1e-300, 1.0, Spacing::logarithmic },
        { "small negative arguments", -1e-300, -1.0, Spacing::logarithmic },
    };
    expectWithinOneUlp (ranges, 20270101u, [] (double x) { return portable::exp (x); }, [] (long double x) { return std::exp (x); });
}

TEST (PortableMath, LogIsWithinOneUlpEverywhere)
{
    // Near one the logarithm passes through zero and the bound tightens with it: log (1.001) is
    // about 0.0009995, where doubles are 2^-62 apart, although the inputs around one are 2^-52
    // apart. An absolute error that is harmless for large results fails here.
    const Range ranges[] = {
        { "the limiter's knee", 4.1538, 4.6608, Spacing::linear },
        { "near one", 0.999, 1.001, Spacing::linear },
        { "the reduced interval", 0.70, 1.42, Spacing::linear },
        { "ratios of table rates", 0.01, 100.0, Spacing::logarithmic },
        { "every normal binade", std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), Spacing::logarithmic },
        { "subnormals", std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), Spacing::logarithmic },
    };
    expectWithinOneUlp (ranges, 20270102u, [] (double x) { return portable::log (x); }, [] (long double x) { return std::log (x); });
}

TEST (PortableMath, ExpAndLogSpecialValues)
{
    struct Case
    {
        const char* function;
        // A plain pointer, so exp and log share one table; both must be available with exactly
        // this signature.
        double (*f) (double);
        double x;
        double expected;
    };
    const double smallestSubnormal = std::numeric_limits<double>::denorm_min();
    // The close pairs fix where the result changes kind. e^-745.13 is about 0.502 of the smallest
    // subnormal and rounds up to it, while e^-745.14 is about 0.497 of it and rounds to zero. On
    // the upper side 709.79 already overflows to infinity.
    const Case cases[] = {
        { "exp", portable::exp, 0.0, 1.0 },
        { "exp", portable::exp, -0.0, 1.0 },
        { "exp", portable::exp, 1e-300, 1.0 },
        { "exp", portable::exp, kInf, kInf },
        { "exp", portable::exp, -kInf, 0.0 },
        { "exp", portable::exp, kNaN, kNaN },
        { "exp", portable::exp, 709.79, kInf },
        { "exp", portable::exp, 1e300, kInf },
        { "exp", portable::exp, -745.13, smallestSubnormal },
        { "exp", portable::exp, -745.14, 0.0 },
        { "exp", portable::exp, -1e300, 0.0 },
        { "log", portable::log, 1.0, 0.0 },
        { "log", portable::log, 0.0, -kInf },
        { "log", portable::log, -0.0, -kInf },
        { "log", portable::log, kInf, kInf },
        { "log", portable::log, kNaN, kNaN },
        { "log", portable::log, -1.0, kNaN },
        { "log", portable::log, -smallestSubnormal, kNaN },
        { "log", portable::log, -kInf, kNaN },
        { "log", portable::log, 2.0, 0x1.62e42fefa39efp-1 },
        { "log", portable::log, smallestSubnormal, -0x1.74385446d71c3p+9 },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (sameValue (c.f (c.x), c.expected)) << c.function << " (" << c.x << ") gave " << c.f (c.x) << ", expected " << c.expected;
}

TEST (PortableMath, KnobLawPowerIsTheCorrectlyRoundedFloat)
{
    // 81^x for knob positions: wherever powl's value is clear of a rounding boundary by more than
    // its own error, the result must be that float; at the (rare) others, a neighbour of it.
    const Range ranges[] = {
        { "the knob's travel", 0.0, 1.0, Spacing::linear },
        { "the travel's first thousandth", 1e-30, 1e-3, Spacing::logarithmic },
    };
    std::mt19937_64 random (20270103u);
    for (const auto& range : ranges)
    {
        int wrong = 0;
        for (int n = 0; n < 3 * kSamplesPerRange; ++n)
        {
            const auto x = static_cast<float> (draw (range, random));
            const long double exact = std::pow (81.0L, static_cast<long double> (x));
            const auto nearest = static_cast<float> (exact);
            // The neighbour is taken on the side where the exact value lies, so the midpoint of
            // the two floats is the rounding boundary closest to it. For x = 0 the power is 1, the
            // neighbour 1 + 2^-23 and the boundary 1 + 2^-24, far enough away to demand exactly 1.
            const float neighbour = std::nextafter (nearest, exact < nearest ? 0.0f : kInfF);
            const long double boundary = 0.5L * (static_cast<long double> (nearest) + static_cast<long double> (neighbour));
            const bool decided = std::fabs (exact - boundary) > 8.0L * LDBL_EPSILON * exact;
            const float result = portable::pow (81.0f, x);
            if (decided ? result != nearest : ulpsOff (result, exact) >= 1.0L)
                ++wrong;
        }
        EXPECT_EQ (wrong, 0) << range.name;
    }
}

TEST (PortableMath, PowIsWithinOneFloatUlpOverItsRange)
{
    struct Case
    {
        const char* name;
        Range base, exponent;
    };
    // Bases from 1e-6 to 1e6 with exponents up to 6 either way keep the results between 1e-36 and
    // 1e36, inside the normal float range. The last case holds the base at 2 and goes to both ends
    // instead: 2^-149 is the smallest subnormal float, and 2^127.9 lies just below the largest
    // one.
    const Case cases[] = {
        { "bases below one", { "", 1e-6, 1.0, Spacing::logarithmic }, { "", -6.0, 6.0, Spacing::linear } },
        { "bases above one", { "", 1.0, 1e6, Spacing::logarithmic }, { "", -6.0, 6.0, Spacing::linear } },
        { "results near the ends of the float range", { "", 2.0, 2.0, Spacing::linear }, { "", -149.0, 127.9, Spacing::linear } },
    };
    std::mt19937_64 random (20270104u);
    for (const auto& c : cases)
    {
        Worst worst;
        for (int n = 0; n < kSamplesPerRange; ++n)
        {
            // Rounded to float before the reference sees them. Otherwise the rounding would count
            // as an error of pow, and an exponent of 6 would enlarge the base's relative error
            // about six times.
            const auto base = static_cast<float> (draw (c.base, random));
            const auto exponent = static_cast<float> (draw (c.exponent, random));
            const long double exact = std::pow (static_cast<long double> (base), static_cast<long double> (exponent));
            worst.note (ulpsOff (portable::pow (base, exponent), exact), exponent);
        }
        EXPECT_LT (worst.ulps, 1.0L) << c.name << ", worst at exponent " << worst.at;
    }
}

TEST (PortableMath, PowSpecialValuesFollowStdPow)
{
    struct Case
    {
        float base, exponent;
    };
    const float max = std::numeric_limits<float>::max();
    // With a negative base the parity of the exponent decides the sign, and it has to hold for
    // large exponents: 2^23 + 1 is still an odd integer, so the power of -3 overflows to negative
    // infinity, while 2^24 and 1e30 are even and give positive results. A fractional exponent of a
    // finite negative base gives NaN.
    const Case cases[] = {
        { 81.0f, 0.0f },   { kNaNF, 0.0f },    { kNaNF, -0.0f },  { 1.0f, kNaNF },  { 1.0f, kInfF },  { 81.0f, kNaNF },
        { kNaNF, 1.0f },   { 81.0f, 1.0f },    { 81.0f, -1.0f },  { 81.0f, 0.5f },  { 81.0f, 1.5f },  { 81.0f, -0.5f },
        { 81.0f, kInfF },  { 81.0f, -kInfF },  { 0.5f, kInfF },   { 0.5f, -kInfF }, { -1.0f, kInfF }, { -1.0f, -kInfF },
        { -0.5f, kInfF },  { -2.0f, -kInfF },  { 0.0f, 3.0f },    { -0.0f, 3.0f },  { -0.0f, 2.0f },  { -0.0f, 0.5f },
        { 0.0f, -3.0f },   { -0.0f, -3.0f },   { -0.0f, -2.0f },  { -0.0f, -0.5f }, { kInfF, 0.5f },  { kInfF, -0.5f },
        { -kInfF, 3.0f },  { -kInfF, 2.0f },   { -kInfF, 0.5f },  { -kInfF, -3.0f }, { -kInfF, -2.0f }, { -kInfF, -0.5f },
        { -2.0f, 3.0f },   { -2.0f, 2.0f },    { -2.0f, -3.0f },  { -2.0f, 0.5f },  { -81.0f, 1e30f }, { -1.0f, 0x1p24f },
        { -3.0f, 0x1p23f + 1.0f }, { 81.0f, 100.0f }, { 81.0f, -100.0f }, { max, 2.0f }, { 2.0f, -149.0f }, { 2.0f, 127.0f },
    };
    for (const auto& c : cases)
    {
        const float result = portable::pow (c.base, c.exponent), expected = std::pow (c.base, c.exponent);
        EXPECT_TRUE (sameValue (result, expected)) << c.base << " ^ " << c.exponent << " gave " << result << ", expected " << expected;
    }
}
} // namespace trakvel
