/*
 * Checks the embedded nonlinearity tables, and the solver that can rebuild them, against a second
 * solution written here. expectedTables lists header fields and circuit constants, tableValues
 * copies out a table's floats, and solveEntry recomputes single entries by bisection from those
 * constants. The tests go from headers and known values to symmetry and random entries, then
 * compare whole solved files byte for byte, also with a shortened long double mantissa, and
 * finally sample tables solved for rates outside the embedded set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dsp/tables/NonlinearityTableFile.h"
#include "tables/TableSolver.h"

namespace trakvel
{
namespace
{
// What one table should contain. In solveEntry, k scales the sinh term, and w divided by rate
// weighs one time step.
struct TableInfo
{
    std::string name;
    float rate;
    int nx, ny;
    float ymin, ymax;
    long double k, w; // w = 0 for one-dimensional tables
};

// Three curves plus two clippers at eight rates make 3 + 2 * 8 = 19 entries. Curves have rate 0,
// one column and a y range of 0 to 0.
std::vector<TableInfo> expectedTables()
{
    std::vector<TableInfo> tables { { "CQXD1Output.dat", 0.0f, 8193, 1, 0.0f, 0.0f, 9.4e-9L, 0.0L },
                                    { "MQXD1Output.dat", 0.0f, 8193, 1, 0.0f, 0.0f, 2e-29L, 0.0L },
                                    { "PQXD1Output.dat", 0.0f, 8193, 1, 0.0f, 0.0f, 2e-9L, 0.0L } };
    // The integer is the rate in kHz with the fraction cut off, as the file names have it: 176400
    // Hz becomes 176.
    const std::pair<int, float> rates[] = { { 44, 44100.0f },   { 48, 48000.0f },   { 88, 88200.0f },   { 96, 96000.0f },
                                            { 176, 176400.0f }, { 192, 192000.0f }, { 352, 352800.0f }, { 384, 384000.0f } };
    for (const auto& [kHz, rate] : rates)
    {
        tables.push_back ({ "HQXD1Output" + std::to_string (kHz) + ".dat", rate, 513, 513, -1.0f, 1.0f, 4.4e-9L, 1.0L / 2.2e-5L });
        tables.push_back ({ "LQXD1Output" + std::to_string (kHz) + ".dat", rate, 513, 513, -1.0f, 1.0f, 2e-8L, 10000.0L });
    }
    return tables;
}

std::vector<float> tableValues (const tables::EmbeddedTable& table, int count)
{
    std::vector<float> values (static_cast<std::size_t> (count));
    copyTableValues (table, count, values.data());
    return values;
}

/** Root of an increasing function between lo and hi, by bisection to the last bit of a long double. */
template <typename F>
long double bisect (F residual, long double lo, long double hi)
{
    // Each round halves the bracket and keeps the root inside: a negative residual moves lo up,
    // any other moves hi down. The count of 200 is only an upper bound.
    for (int i = 0; i < 200; ++i)
    {
        const long double mid = 0.5L * (lo + hi);
        // The midpoint meets an end once no long double lies between them. This also covers lo ==
        // hi, as for x = 0 in a curve, where the result is exactly 0.
        if (mid <= lo || mid >= hi)
            break;
        (residual (mid) < 0.0L ? lo : hi) = mid;
    }
    return 0.5L * (lo + hi);
}

/** The exact table value, solved independently of the generator. */
float solveEntry (const TableInfo& info, int i, int j)
{
    constexpr long double vt = 0.025L;
    const long double x = -4.5L + static_cast<long double> (i) * 9.0L / static_cast<long double> (info.nx - 1);
    if (info.ny == 1)
    {
        // The residual is -x at y = 0 and k * sinh (x / vt) at y = x. These have opposite signs,
        // so the root lies between 0 and x; fmin and fmax order the ends for negative x.
        auto residual = [&] (long double y) { return y + info.k * std::sinh (y / vt) - x; };
        return static_cast<float> (bisect (residual, std::fmin (0.0L, x), std::fmax (0.0L, x)));
    }
    const long double previous = -1.0L + static_cast<long double> (j) * 2.0L / static_cast<long double> (info.ny - 1);
    const long double hw = info.w / static_cast<long double> (info.rate);
    // One implicit Euler step of dy/dt = w * ((x - y) - k * sinh (y / vt)), starting from
    // previous. The new y stands on both sides, hence the root search.
    auto residual = [&] (long double y) { return y - previous - hw * ((x - y) - info.k * std::sinh (y / vt)); };
    // Without the sinh term the step has this closed solution. The sinh term only pulls y towards
    // 0, so the root lies between 0 and linear.
    const long double linear = (previous + hw * x) / (1.0L + hw);
    return static_cast<float> (bisect (residual, std::fmin (0.0L, linear), std::fmax (0.0L, linear)));
}

#if defined(__x86_64__) || defined(__i386__)
/** While it lives, this thread's x87 precision control is set to 53 bits, as Windows sets it for
    every thread: long double +, -, *, / then round to a double's mantissa. */
class X87DoubleMantissa
{
public:
    X87DoubleMantissa()
    {
        // The control word belongs to the thread, so the setting reaches only work on the thread
        // that made this object, and that thread must also destroy it.
        asm volatile ("fnstcw %0" : "=m"(saved));
        const auto doubles = static_cast<std::uint16_t> ((saved & ~kPrecisionField) | kDoublePrecision);
        asm volatile ("fldcw %0" : : "m"(doubles));
    }
    ~X87DoubleMantissa() { asm volatile ("fldcw %0" : : "m"(saved)); }
    X87DoubleMantissa (const X87DoubleMantissa&) = delete;
    X87DoubleMantissa& operator= (const X87DoubleMantissa&) = delete;

private:
    static constexpr std::uint16_t kPrecisionField = 0x300, kDoublePrecision = 0x200;
    std::uint16_t saved = 0;
};
#endif
} // namespace

TEST (NonlinearityTables, NineteenTablesWithTheirHeaderFields)
{
    const auto expected = expectedTables();
    // With the count equal, finding each listed name below also rules out tables beyond the list.
    ASSERT_EQ (tables::embeddedTableCount(), expected.size());
    for (const auto& info : expected)
    {
        const auto* table = tables::findEmbeddedTable (info.name);
        ASSERT_NE (table, nullptr) << info.name;
        const auto header = readTableHeader (*table);
        ASSERT_TRUE (header.has_value()) << info.name;
        EXPECT_EQ (header->name, info.name);
        EXPECT_EQ (header->marker, 1) << info.name;
        EXPECT_EQ (header->rate, info.rate) << info.name;
        EXPECT_EQ (header->nx, info.nx) << info.name;
        EXPECT_EQ (header->ny, info.ny) << info.name;
        EXPECT_EQ (header->count, info.nx * info.ny) << info.name;
        EXPECT_EQ (header->xmin, -4.5f) << info.name;
        EXPECT_EQ (header->xmax, 4.5f) << info.name;
        EXPECT_EQ (header->ymin, info.ymin) << info.name;
        EXPECT_EQ (header->ymax, info.ymax) << info.name;
        // The header takes 164 bytes and each entry 4: a curve gives 164 + 4 * 8193 = 32936 bytes.
        EXPECT_EQ (table->size, 164u + 4u * static_cast<std::size_t> (info.nx * info.ny)) << info.name;
        const std::string nameField (reinterpret_cast<const char*> (table->data), 128);
        EXPECT_EQ (nameField, info.name + std::string (128 - info.name.size(), '\0')) << "NUL padding of " << info.name;
    }
}

TEST (NonlinearityTables, TwoDimensionalSampleValues)
{
    struct Case
    {
        const char* name;
        int i, j;
        float expected;
        float tolerance;
    };
    // Row 512 is x = 4.5. In the second case previous = -1 and hw = 10000 / 44100 = 0.22676, so
    // the linear solution is (-1 + 1.02041) / 1.22676 = 0.016636, and the sinh term changes almost
    // nothing. In the first case previous = 0 gives 0.83179, which the sinh term cuts to 0.47683.
    const Case cases[] = { { "LQXD1Output44.dat", 512, 256, 0.47683f, 5e-6f },
                           { "LQXD1Output44.dat", 512, 0, 0.016636f, 5e-7f },
                           { "LQXD1Output384.dat", 512, 256, 0.114213f, 5e-7f },
                           { "LQXD1Output384.dat", 512, 0, -0.525047f, 5e-7f } };
    for (const auto& c : cases)
    {
        const auto values = tableValues (*tables::findEmbeddedTable (c.name), 513 * 513);
        EXPECT_NEAR (values[static_cast<std::size_t> (c.i * 513 + c.j)], c.expected, c.tolerance) << c.name;
    }
}

TEST (NonlinearityTables, TablesAreOddSymmetric)
{
    for (const auto& info : expectedTables())
    {
        const auto values = tableValues (*tables::findEmbeddedTable (info.name), info.nx * info.ny);
        const auto last = values.size() - 1;
        // Entry last - n is the grid point with both x and y negated. The stride of 97 shares no
        // factor with 513, so in the two-dimensional tables the samples reach all columns.
        for (std::size_t n = 0; n < values.size(); n += 97)
            ASSERT_EQ (values[n], -values[last - n]) << info.name << " entry " << n;
    }
}

TEST (NonlinearityTables, RandomEntriesMatchAnIndependentSolveBitForBit)
{
    std::mt19937 random (20261213u);
    for (const auto& info : expectedTables())
    {
        const auto values = tableValues (*tables::findEmbeddedTable (info.name), info.nx * info.ny);
        std::uniform_int_distribution<int> pickX (0, info.nx - 1), pickY (0, info.ny - 1);
        for (int n = 0; n < 300; ++n)
        {
            const int i = pickX (random), j = pickY (random);
            ASSERT_EQ (values[static_cast<std::size_t> (i * info.ny + j)], solveEntry (info, i, j))
                << info.name << " at (" << i << ", " << j << ")";
        }
    }
}

TEST (NonlinearityTables, SolverReproducesTheEmbeddedTablesBitForBit)
{
    const auto definitions = tables::embeddedTableDefinitions();
    ASSERT_EQ (definitions.size(), tables::embeddedTableCount());
    for (const char* name : { "PQXD1Output.dat", "HQXD1Output192.dat" })
    {
        const auto definition = std::find_if (definitions.begin(), definitions.end(), [name] (const auto& s) { return s.name == name; });
        ASSERT_NE (definition, definitions.end()) << name;
        tables::SolveStats stats;
        const auto bytes = tables::solveTableFile (*definition, stats);
        const auto* embedded = tables::findEmbeddedTable (name);
        ASSERT_NE (embedded, nullptr) << name;
        ASSERT_EQ (bytes.size(), embedded->size) << name;
        EXPECT_EQ (std::memcmp (bytes.data(), embedded->data, bytes.size()), 0) << name;
        EXPECT_EQ (stats.undecided.load(), 0) << name;
    }
}

TEST (NonlinearityTables, LongDoubleWithADoublesMantissaSolvesTheSameBytes)
{
#if defined(__x86_64__) || defined(__i386__)
    // A table solved at run time on Windows, where long double rounds to 53 bits, must be the same
    // bits as here. LQXD1 at 48 kHz holds the embedded root nearest a rounding boundary, HQXD1 at
    // 64 kHz (solved at run time) the nearest of the other rates tried.
    const auto definitions = tables::embeddedTableDefinitions();
    const auto lead48 = std::find_if (definitions.begin(), definitions.end(), [] (const auto& t) { return t.name == "LQXD1Output48.dat"; });
    ASSERT_NE (lead48, definitions.end());
    const auto* embedded = tables::findEmbeddedTable (lead48->name);
    ASSERT_NE (embedded, nullptr);
    const auto heavy64 = tables::twoDimensionalTableDefinition ("HQXD1", 64000.0f);
    ASSERT_TRUE (heavy64.has_value());
    tables::SolveStats fullMantissa;
    const auto heavy64Expected = tables::solveTableFile (*heavy64, fullMantissa);

    tables::SolveStats stats;
    std::vector<unsigned char> lead48Bytes, heavy64Bytes;
    {
        // The inner scope limits the shortened mantissa to the two solves. If the assertion below
        // returns early, the destructor still restores the control word.
        const X87DoubleMantissa doubleMantissa;
        // With 64 bits of mantissa, 1 + 2^-60 differs from 1; with 53 bits the spacing above 1 is
        // 2^-52, so the sum rounds back to 1. volatile makes the addition happen at run time,
        // under the changed setting.
        volatile long double one = 1.0L, belowHalfADoubleUlp = 0x1p-60L;
        ASSERT_EQ (one + belowHalfADoubleUlp, one) << "the precision control did not take effect";
        lead48Bytes = tables::solveTableFile (*lead48, stats);
        heavy64Bytes = tables::solveTableFile (*heavy64, stats);
    }
    EXPECT_EQ (stats.undecided.load(), 0);
    ASSERT_EQ (lead48Bytes.size(), embedded->size);
    EXPECT_EQ (std::memcmp (lead48Bytes.data(), embedded->data, embedded->size), 0);
    EXPECT_EQ (heavy64Bytes, heavy64Expected);
#else
    GTEST_SKIP() << "long double is not the x87 format on this processor";
#endif
}

TEST (NonlinearityTables, TablesSolvedForOtherRatesMatchAnIndependentSolveBitForBit)
{
    std::mt19937 random (20261214u);
    struct Clipper
    {
        const char* tag;
        long double k, w;
    };
    for (const Clipper clipper : { Clipper { "HQXD1", 4.4e-9L, 1.0L / 2.2e-5L }, Clipper { "LQXD1", 2e-8L, 10000.0L } })
    {
        // One rate below and one above the embedded range of 44100 to 384000 Hz.
        for (float rate : { 8000.0f, 1536000.0f })
        {
            const auto definition = tables::twoDimensionalTableDefinition (clipper.tag, rate);
            ASSERT_TRUE (definition.has_value());
            tables::SolveStats stats;
            const auto bytes = tables::solveTableFile (*definition, stats);
            const tables::EmbeddedTable file { definition->name, bytes.data(), bytes.size() };
            const auto header = readTableHeader (file);
            ASSERT_TRUE (header.has_value());
            const std::string expectedName = std::string (clipper.tag) + "Output" + std::to_string (static_cast<int> (rate / 1000.0f)) + ".dat";
            EXPECT_EQ (header->name, expectedName);
            EXPECT_EQ (header->marker, 1);
            EXPECT_EQ (header->rate, rate);
            EXPECT_EQ (header->count, 513 * 513);
            EXPECT_EQ (stats.undecided.load(), 0);

            // Built from the constants in this test rather than from definition, so that a wrong
            // constant in the solver's definition cannot confirm itself.
            const TableInfo info { expectedName, rate, 513, 513, -1.0f, 1.0f, clipper.k, clipper.w };
            const auto values = tableValues (file, info.nx * info.ny);
            std::uniform_int_distribution<int> pick (0, 512);
            for (int n = 0; n < 300; ++n)
            {
                const int i = pick (random), j = pick (random);
                ASSERT_EQ (values[static_cast<std::size_t> (i * 513 + j)], solveEntry (info, i, j))
                    << expectedName << " at (" << i << ", " << j << ")";
            }
        }
    }
    EXPECT_FALSE (tables::twoDimensionalTableDefinition ("PQXD1", 48000.0f).has_value()) << "a curve has no rate";
    EXPECT_FALSE (tables::twoDimensionalTableDefinition ("LQXD1", 0.0f).has_value());
}
} // namespace trakvel
