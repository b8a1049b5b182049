// Generates the nineteen nonlinearity tables of the diode clipping stages, in the product's table
// file format (164-byte little-endian header, then float32 values), into the directory given as
// the only argument. The build runs it and embeds the files in the product.
//
// One-dimensional tables (resistor into an antiparallel diode pair), value i solves
//     x_i = y + K sinh(y / Vt)
// Two-dimensional tables (the same pair with a capacitor: one backward Euler step of
// dy/dt = w (x - y) - w K sinh(y / Vt) from y_j with step h = 1/fs), value (i, j) solves
//     y - y_j = h w [(x_i - y) - K sinh(y / Vt)]
// Both are g(y) = A y + B K sinh(y / Vt) - C = 0 with A, B > 0, which is strictly increasing in y
// and convex for y > 0 (odd in y and C), so the root is unique and lies between 0 and C/A.
//
// Every stored value is the float nearest to the exact root, and this is checked, not assumed:
//  1. Newton in double from min(C/A, Vt asinh(C/(B K))), which lies above the root for C > 0;
//     by convexity Newton then descends monotonically onto the root (no overshoot, no bracket
//     escape), in a handful of steps even deep in saturation.
//  2. Two Newton steps in long double (64-bit mantissa) polish the root to about 1e-19 relative.
//  3. The root is rounded to float, f, and g is evaluated in long double at the two midpoints
//     between f and its float neighbours. f is the correctly rounded root exactly when g is
//     negative at the lower midpoint and positive at the upper one. Each residual is accepted only
//     when its magnitude exceeds a bound on its own evaluation error (a few long-double ulps of
//     the largest term), so a sign can never be an artefact of rounding; if a sign says f is
//     wrong, f moves to its neighbour and is checked again. The generator reports how many
//     values were moved and refuses (exit code 1) if any midpoint test is undecidable.
// The midpoint residuals are about |g'| x 2^-25 relative to the value, at least 1e9 times the
// long-double evaluation error, so the check has a wide margin; it is exact bookkeeping of the
// rounding, not a tolerance. Independent check: the unit tests re-solve random entries of every
// table by bisection in long double and compare bit for bit.
//
// Runtime: about 4.2 million roots, a few seconds on two threads.

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr long double kThermalVoltage = 0.025L;
constexpr int kHeaderBytes = 164;
constexpr int kNameBytes = 128;
constexpr int kFormatMarker = 1;

struct TableSpec
{
    std::string name;
    float rate;      // 0 for one-dimensional tables
    long double k;   // diode saturation term
    long double w;   // 2-D: corner rate of the RC network in 1/s; 1-D: unused
    int nx, ny;
    float xmin, xmax, ymin, ymax;
};

struct Equation
{
    long double a, b, c; // A y + B K sinh(y / Vt) - C
    long double k;

    long double residual (long double y) const { return a * y + b * k * std::sinh (y / kThermalVoltage) - c; }

    long double errorBound (long double y) const
    {
        const long double terms = std::fabs (a * y) + std::fabs (b * k * std::sinh (y / kThermalVoltage)) + std::fabs (c);
        return 16.0L * std::numeric_limits<long double>::epsilon() * terms;
    }
};

struct SolveStats
{
    std::atomic<long> moved { 0 };
    std::atomic<long> undecided { 0 };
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
    const Equation positive { e.a, e.b, std::fabs (e.c), e.k };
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

std::vector<float> solveTable (const TableSpec& table, SolveStats& stats)
{
    std::vector<float> values (static_cast<std::size_t> (table.nx * table.ny));
    const bool twoDimensional = table.ny > 1;
    const long double hw = twoDimensional ? table.w / static_cast<long double> (table.rate) : 0.0L;
    for (int i = 0; i < table.nx; ++i)
    {
        const long double x = gridPoint (table.xmin, table.xmax, i, table.nx);
        for (int j = 0; j < table.ny; ++j)
        {
            Equation e { 1.0L, 1.0L, x, table.k };
            if (twoDimensional)
            {
                const long double previous = gridPoint (table.ymin, table.ymax, j, table.ny);
                e = { 1.0L + hw, hw, previous + hw * x, table.k };
            }
            values[static_cast<std::size_t> (i * table.ny + j)] = certifiedRoot (e, stats);
        }
    }
    return values;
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

bool writeTable (const std::string& directory, const TableSpec& table, const std::vector<float>& values)
{
    std::vector<unsigned char> bytes (kHeaderBytes + 4 * values.size(), 0);
    std::memcpy (bytes.data(), table.name.c_str(), table.name.size()); // NUL padding from the zero fill
    putLittleEndian (bytes, 128, static_cast<std::int32_t> (kFormatMarker));
    putLittleEndian (bytes, 132, table.rate);
    putLittleEndian (bytes, 136, static_cast<std::int32_t> (table.nx));
    putLittleEndian (bytes, 140, static_cast<std::int32_t> (table.ny));
    putLittleEndian (bytes, 144, static_cast<std::int32_t> (values.size()));
    putLittleEndian (bytes, 148, table.xmin);
    putLittleEndian (bytes, 152, table.xmax);
    putLittleEndian (bytes, 156, table.ymin);
    putLittleEndian (bytes, 160, table.ymax);
    for (std::size_t i = 0; i < values.size(); ++i)
        putLittleEndian (bytes, kHeaderBytes + 4 * i, values[i]);

    std::ofstream out (directory + "/" + table.name, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    return static_cast<bool> (out);
}

std::vector<TableSpec> allTables()
{
    static_assert (kNameBytes > 20);
    std::vector<TableSpec> tables;
    const std::array<std::pair<const char*, long double>, 3> curves { { { "CQXD1", 9.4e-9L }, { "MQXD1", 2e-29L }, { "PQXD1", 2e-9L } } };
    for (const auto& [tag, k] : curves)
        tables.push_back ({ std::string (tag) + "Output.dat", 0.0f, k, 0.0L, 8193, 1, -4.5f, 4.5f, 0.0f, 0.0f });

    struct Clipper
    {
        const char* tag;
        long double w, k;
    };
    const std::array<Clipper, 2> clippers { { { "HQXD1", 1.0L / 2.2e-5L, 4.4e-9L }, { "LQXD1", 10000.0L, 2e-8L } } };
    const std::array<float, 8> rates { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f };
    for (const auto& clipper : clippers)
        for (float rate : rates)
            tables.push_back ({ std::string (clipper.tag) + "Output" + std::to_string (static_cast<int> (rate / 1000.0f)) + ".dat",
                                rate, clipper.k, clipper.w, 513, 513, -4.5f, 4.5f, -1.0f, 1.0f });
    return tables;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const auto start = std::chrono::steady_clock::now();

    const auto tables = allTables();
    SolveStats stats;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> writeFailed { false };
    auto worker = [&]
    {
        for (std::size_t t = next++; t < tables.size(); t = next++)
            if (! writeTable (directory, tables[t], solveTable (tables[t], stats)))
                writeFailed = true;
    };
    std::thread helper (worker);
    worker();
    helper.join();

    const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    std::printf ("table generator: %zu tables in %.2f s; %ld values moved to a neighbour by the midpoint check, "
                 "%ld undecided\n",
                 tables.size(), seconds, stats.moved.load(), stats.undecided.load());
    if (writeFailed)
    {
        std::fprintf (stderr, "table generator: cannot write into %s\n", directory.c_str());
        return 1;
    }
    return stats.undecided.load() == 0 ? 0 : 1;
}
