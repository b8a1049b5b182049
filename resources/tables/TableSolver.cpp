// The nonlinearity tables' solver, shared by the build-time generator (the embedded tables) and the
// product (tables for running rates that have no embedded one).
//
// Both kinds of table equation are g(y) = A y + B K sinh(y / Vt) - C = 0 with A, B > 0, which is
// strictly increasing in y and convex for y > 0 (odd in y and C), so the root is unique and lies
// between 0 and C/A.
//
// Every stored value is the float nearest to the exact root, and this is checked, not assumed:
//  1. Newton in double from min(C/A, Vt asinh(C/(B K))), which lies above the root for C > 0;
//     by convexity Newton then descends monotonically onto the root (no overshoot, no bracket
//     escape), in a handful of steps even deep in saturation.
//  2. Two Newton steps in long double polish the root (to about 1e-19 relative where long double
//     has a 64-bit mantissa, 1e-16 where it rounds to 53 bits; step 3 settles either).
//  3. The root is rounded to float, f, and g is evaluated in long double at the two midpoints
//     between f and its float neighbours. f is the correctly rounded root exactly when g is
//     negative at the lower midpoint and positive at the upper one. Each residual is accepted only
//     when its magnitude exceeds a bound on its own evaluation error (Equation::errorBound), so a
//     sign can never be an artefact of rounding; if a sign says f is wrong, f moves to its
//     neighbour and is checked again. The caller learns how many values were moved and how many
//     midpoint tests were undecidable.
//
// The bound holds whatever precision long double arithmetic has on the machine, so that a table
// solved at run time is the same bits everywhere: on x86-64 Linux long double carries a 64-bit
// mantissa, but on Windows the x87 precision control of a thread is set to 53 bits (the default
// there, and MSVC-built hosts set it too), so every long double +, -, *, / rounds to a double's
// mantissa, and the C library's sinhl is a different implementation. The bound therefore uses
// the double epsilon, and it covers the equation as defined by the exact quotient h w = w / fs,
// not by whichever rounding of it the machine computed. See errorBound for the accounting.
//
// A midpoint residual is |g'| times the distance from the root to the midpoint; it comes close to
// the bound only where a root happens to lie very near a midpoint. Among the embedded tables the
// closest (LQXD1 at 48 kHz, C = 0.065673828125) still clears the bound 10.6-fold, and all
// nineteen come out the same bytes, none undecided, when solved with the x87 precision control
// set to 53 bits. A run-time table with an undecided value is not used (the caller sees the
// count), so a machine either produces the proven bits or none. That is exact bookkeeping of the
// rounding, not a tolerance. Because the result is proven, it does not depend on how the compiler
// schedules the Newton steps. Independent check: the unit tests re-solve random entries of every
// table by bisection in long double and compare bit for bit.

#include "tables/TableSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace trakvel::tables
{
namespace
{
constexpr long double kThermalVoltage = 0.025L;
constexpr std::size_t kHeaderBytes = 164;
constexpr std::size_t kNameBytes = 128;
constexpr int kFormatMarker = 1;

constexpr int kCurvePoints = 8193;
constexpr int kClipperPoints = 513;
constexpr float kInputLimitVolts = 4.5f;
constexpr float kMemoryLimitVolts = 1.0f;

/** The two clippers with memory: tag, corner rate w (1/s) and diode term K. */
struct Clipper
{
    std::string_view tag;
    long double w, k;
};
constexpr std::array<Clipper, 2> kClippers { { { "HQXD1", 1.0L / 2.2e-5L, 4.4e-9L }, { "LQXD1", 10000.0L, 2e-8L } } };

/** The running rates that have a built-in two-dimensional table. */
constexpr std::array<float, 8> kEmbeddedRatesHz { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f };

struct Equation
{
    long double a, b, c; // A y + B K sinh(y / Vt) - C
    long double k;
    long double roundedPartOfC; // |h w x_i|, the part of C that arithmetic rounded (0 for the curves)

    long double residual (long double y) const { return a * y + b * k * std::sinh (y / kThermalVoltage) - c; }

    /** A bound on |computed residual - exact residual|, where exact means the equation with the
        exact quotient h w = w / fs (w, K and Vt being the long double constants above; the grid
        points x_i, y_j are exact in any precision), valid whether long double arithmetic rounds
        to a 64-bit or to a 53-bit mantissa (unit roundoff u <= 2^-53 = epsilon(double) / 2).
        With q = y / Vt:
          - A = 1 + h w is off by up to 2u relative, so A y by 3u;
          - B K = h w K by 2u; q by u relative, which moves sinh q by q coth(q) u <= (1 + q) u;
            sinhl itself by a few u plus, where it is (e^q - e^-q) / 2 with an expl whose
            reduction q log2(e) rounds to 53 bits, about q u: allow (q + 8) u; the product u;
          - C = y_j + h w x_i by 2u of |h w x_i| and u of |C|;
          - the sum and the difference add u of the terms each.
        In all at most u (5 |A y| + (14 + 2q) |B K sinh q| + 2 |C| + 2 |h w x_i|), and the bound
        below is u (8 |A y| + (16 + 2q) |B K sinh q| + 4 |C| + 4 |h w x_i|). */
    long double errorBound (long double y) const
    {
        const long double q = std::fabs (y / kThermalVoltage);
        const long double terms = 4.0L * std::fabs (a * y) + (8.0L + q) * std::fabs (b * k * std::sinh (y / kThermalVoltage))
                                  + 2.0L * std::fabs (c) + 2.0L * roundedPartOfC;
        return static_cast<long double> (std::numeric_limits<double>::epsilon()) * terms;
    }
};

/** Root for C > 0 (the caller uses oddness for C < 0). */
long double newtonRoot (const Equation& e)
{
    const double a = static_cast<double> (e.a), bk = static_cast<double> (e.b * e.k), c = static_cast<double> (e.c);
    const double vt = static_cast<double> (kThermalVoltage);
    double y = std::fmin (c / a, vt * std::asinh (c / bk));
    for (int i = 0; i < 200; ++i)
    {
        const double g = a * y + bk * std::sinh (y / vt) - c;
        const double slope = a + bk / vt * std::cosh (y / vt);
        const double next = y - g / slope;
        if (! (next < y))
            break;
        y = next;
    }

    long double root = y;
    for (int i = 0; i < 2; ++i)
    {
        const long double slope = e.a + e.b * e.k / kThermalVoltage * std::cosh (root / kThermalVoltage);
        root = root - e.residual (root) / slope;
    }
    return root;
}

/** The float nearest the root, proven by the residual signs at the neighbouring midpoints. */
float certifiedRoot (const Equation& e, SolveStats& stats)
{
    if (e.c == 0.0L)
        return 0.0f;

    const bool negative = e.c < 0.0L;
    const Equation positive { e.a, e.b, std::fabs (e.c), e.k, e.roundedPartOfC };
    float f = static_cast<float> (newtonRoot (positive));

    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const long double below = 0.5L * (static_cast<long double> (f) + std::nextafter (f, -1.0f));
        const long double above = 0.5L * (static_cast<long double> (f) + std::nextafter (f, 2.0f * f + 1.0f));
        const long double gBelow = positive.residual (below);
        const long double gAbove = positive.residual (above);
        if (std::fabs (gBelow) <= positive.errorBound (below) || std::fabs (gAbove) <= positive.errorBound (above))
        {
            ++stats.undecided;
            break;
        }
        if (gBelow >= 0.0L)
            f = std::nextafter (f, -1.0f);
        else if (gAbove <= 0.0L)
            f = std::nextafter (f, 2.0f * f + 1.0f);
        else
            break;
        ++stats.moved;
    }
    return negative ? -f : f;
}

long double gridPoint (float lo, float hi, int index, int count)
{
    return static_cast<long double> (lo)
           + static_cast<long double> (index) * (static_cast<long double> (hi) - static_cast<long double> (lo))
                 / static_cast<long double> (count - 1);
}

template <typename T>
void putLittleEndian (std::vector<unsigned char>& bytes, std::size_t offset, T value)
{
    std::uint32_t raw = 0;
    static_assert (sizeof (T) == sizeof (raw));
    std::memcpy (&raw, &value, sizeof (raw));
    for (std::size_t b = 0; b < 4; ++b)
        bytes[offset + b] = static_cast<unsigned char> ((raw >> (8 * b)) & 0xffu);
}

TableDefinition clipperTable (const Clipper& clipper, float rate)
{
    return { std::string (clipper.tag) + "Output" + std::to_string (static_cast<int> (rate / 1000.0f)) + ".dat",
             rate,
             clipper.k,
             clipper.w,
             kClipperPoints,
             kClipperPoints,
             -kInputLimitVolts,
             kInputLimitVolts,
             -kMemoryLimitVolts,
             kMemoryLimitVolts };
}
} // namespace

std::vector<TableDefinition> embeddedTableDefinitions()
{
    std::vector<TableDefinition> tables;
    const std::array<std::pair<const char*, long double>, 3> curves { { { "CQXD1", 9.4e-9L }, { "MQXD1", 2e-29L }, { "PQXD1", 2e-9L } } };
    for (const auto& [tag, k] : curves)
        tables.push_back ({ std::string (tag) + "Output.dat", 0.0f, k, 0.0L, kCurvePoints, 1, -kInputLimitVolts, kInputLimitVolts, 0.0f, 0.0f });

    for (const auto& clipper : kClippers)
        for (float rate : kEmbeddedRatesHz)
            tables.push_back (clipperTable (clipper, rate));
    return tables;
}

std::optional<TableDefinition> twoDimensionalTableDefinition (std::string_view tag, float runningRateHz)
{
    if (! (runningRateHz > 0.0f) || ! std::isfinite (runningRateHz))
        return std::nullopt;
    for (const auto& clipper : kClippers)
        if (clipper.tag == tag)
            return clipperTable (clipper, runningRateHz);
    return std::nullopt;
}

std::vector<unsigned char> solveTableFile (const TableDefinition& table, SolveStats& stats)
{
    const auto count = static_cast<std::size_t> (table.nx) * static_cast<std::size_t> (table.ny);
    std::vector<unsigned char> bytes (kHeaderBytes + 4 * count, 0);
    std::memcpy (bytes.data(), table.name.data(), std::min (table.name.size(), kNameBytes - 1)); // NUL padding from the zero fill
    putLittleEndian (bytes, 128, static_cast<std::int32_t> (kFormatMarker));
    putLittleEndian (bytes, 132, table.rate);
    putLittleEndian (bytes, 136, static_cast<std::int32_t> (table.nx));
    putLittleEndian (bytes, 140, static_cast<std::int32_t> (table.ny));
    putLittleEndian (bytes, 144, static_cast<std::int32_t> (count));
    putLittleEndian (bytes, 148, table.xmin);
    putLittleEndian (bytes, 152, table.xmax);
    putLittleEndian (bytes, 156, table.ymin);
    putLittleEndian (bytes, 160, table.ymax);

    const bool twoDimensional = table.ny > 1;
    const long double hw = twoDimensional ? table.w / static_cast<long double> (table.rate) : 0.0L;
    for (int i = 0; i < table.nx; ++i)
    {
        const long double x = gridPoint (table.xmin, table.xmax, i, table.nx);
        for (int j = 0; j < table.ny; ++j)
        {
            Equation e { 1.0L, 1.0L, x, table.k, 0.0L };
            if (twoDimensional)
            {
                const long double previous = gridPoint (table.ymin, table.ymax, j, table.ny);
                e = { 1.0L + hw, hw, previous + hw * x, table.k, std::fabs (hw * x) };
            }
            const auto index = static_cast<std::size_t> (i) * static_cast<std::size_t> (table.ny) + static_cast<std::size_t> (j);
            putLittleEndian (bytes, kHeaderBytes + 4 * index, certifiedRoot (e, stats));
        }
    }
    return bytes;
}
} // namespace trakvel::tables
