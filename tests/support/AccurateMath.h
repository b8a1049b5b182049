#pragma once

#include <cmath>

// sin and exp for test signals that must be the same bits on every platform: the platforms' math
// libraries differ in the last bit of some values (MinGW's sin by up to 48 units in the last
// place), which changes a float sample now and then and with it a locked render. These evaluate
// in double-double arithmetic (about 100 bits, built from IEEE additions and multiplications
// only), so each result is the correctly rounded double except where the exact value lies within
// about 2^-100 of a rounding boundary, and the same everywhere. Slow; for fixtures, not the product.
namespace trakvel::test::accurate
{
/** An unevaluated sum hi + lo with |lo| <= half an ulp of hi. */
struct DoubleDouble
{
    double hi, lo;
};

inline DoubleDouble twoSum (double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return { s, (a - (s - bb)) + (b - bb) };
}

/** a = hi + lo exactly, each half with 26 significant bits (Dekker's split). */
inline DoubleDouble split (double a)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    const double hi = c - (c - a);
    return { hi, a - hi };
}

inline DoubleDouble twoProduct (double a, double b)
{
    const double p = a * b;
    const auto x = split (a), y = split (b);
    return { p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo };
}

inline DoubleDouble operator+ (DoubleDouble a, DoubleDouble b)
{
    const auto s = twoSum (a.hi, b.hi);
    const auto t = twoSum (a.lo, b.lo);
    auto u = twoSum (s.hi, s.lo + t.hi);
    return twoSum (u.hi, u.lo + t.lo);
}

inline DoubleDouble operator- (DoubleDouble a) { return { -a.hi, -a.lo }; }

inline DoubleDouble operator* (DoubleDouble a, DoubleDouble b)
{
    const auto p = twoProduct (a.hi, b.hi);
    return twoSum (p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble operator/ (DoubleDouble a, double n) // n a small whole number, exact in double
{
    const double q1 = a.hi / n;
    const auto r = a + -twoProduct (q1, n);
    const double q2 = r.hi / n;
    return twoSum (q1, q2);
}

/** sum of x^k / k! for k from `first` in steps of 2 (first 0: cosine, 1: sine) or 1 (exp). */
inline DoubleDouble taylor (DoubleDouble x, int first, int step, int terms)
{
    DoubleDouble term { 1.0, 0.0 };
    for (int k = 1; k <= first; ++k)
        term = term * x / double (k);

    const auto xx = step == 2 ? x * x : x;
    DoubleDouble sum = term;
    for (int i = 1, k = first; i < terms; ++i)
    {
        for (int s = 0; s < step; ++s)
            term = term / double (++k);
        term = term * xx;
        sum = sum + (step == 2 ? -term : term);
        if (step == 2)
            term = -term;
    }
    return sum;
}

/** sin(x) for |x| up to 2^20, correctly rounded as above. */
inline double sin (double x)
{
    // pi/2 to about 160 bits as three doubles; x - k pi/2 in double-double.
    constexpr double kHalfPi[] { 1.5707963267948966, 6.123233995736766e-17, -1.4973849048591698e-33 };
    const double k = std::nearbyint (x / kHalfPi[0]);
    auto r = twoSum (x, 0.0);
    r = r + -twoProduct (k, kHalfPi[0]);
    r = r + -twoProduct (k, kHalfPi[1]);
    r = r + DoubleDouble { -k * kHalfPi[2], 0.0 };

    const auto quadrant = static_cast<long long> (k) & 3;
    const auto value = (quadrant & 1) != 0 ? taylor (r, 0, 2, 16) : taylor (r, 1, 2, 16);
    return (quadrant & 2) != 0 ? -(value.hi + value.lo) : value.hi + value.lo;
}

/** exp(x) for |x| up to 2, correctly rounded as above. */
inline double exp (double x) { const auto v = taylor ({ x, 0.0 }, 0, 1, 40); return v.hi + v.lo; }
} // namespace trakvel::test::accurate
