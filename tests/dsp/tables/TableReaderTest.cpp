#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "dsp/tables/GeneratedTables.h"
#include "dsp/lanes/InstructionSet.h"
#include "dsp/tables/ModelTableReaders.h"
#include "dsp/tables/NonlinearityTableFile.h"
#include "support/EveryQuad.h"
#include "support/FirstChannelLookup.h"
#include "support/TableProbes.h"

namespace trakvel
{
namespace
{
// Makes a reader ready with the table of its own tag. The three settings come before update, so
// that one load serves them all, and swapTable then puts the table into use.
template <typename Reader>
void prepare (Reader& reader, float sampleRate, int exponent)
{
    reader.setSampleRate (sampleRate);
    reader.setTableName (Reader::kTableTag, false);
    reader.setOversamplingExponent (exponent);
    reader.update();
    reader.swapTable();
}

std::vector<float> tableValues (const char* name)
{
    const auto* table = tables::findEmbeddedTable (name);
    const auto header = readTableHeader (*table);
    std::vector<float> values (static_cast<std::size_t> (header->count));
    copyTableValues (*table, header->count, values.data());
    return values;
}

/** A Lead-table reader that counts its loads. */
class CountingReader final : public Diode2TableReader
{
public:
    // prepare reads this tag, and both overrides below use it to name the table.
    static constexpr const char* kTableTag = "LQXD1";
    int loads = 0;

    bool loadTable (const std::string& requestedTag, float runningRate, float* destination) override
    {
        ++loads;
        return loadEmbeddedTable (kTableTag, requestedTag, runningRate, destination);
    }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace

TEST (Diode1TableReader, CurveValuesAtTheStatedPoints)
{
    struct Case
    {
        double x;
        double classic, metal, pro;
    };
    // The curve solves y + k * sinh (y / 0.025) = x. MQXD1 has a tiny k of 2e-29, so at x = 1 the
    // output is still 1.0000; at x = 1.5 the sinh term reaches about 0.0011, which gives 1.4989.
    const Case cases[] = { { 0.25, 0.2499, 0.2500, 0.2500 }, { 0.5, 0.4171, 0.5000, 0.4454 }, { 1.0, 0.4638, 1.0000, 0.5007 },
                           { 1.5, 0.4799, 1.4989, 0.5176 },  { 2.0, 0.4897, 1.6436, 0.5278 } };
    Distortion3TableReader classic;
    CrunchBoxTableReader metal;
    RatTableReader pro;
    prepare (classic, 44100.0f, 0);
    prepare (metal, 44100.0f, 0);
    prepare (pro, 44100.0f, 0);
    for (const auto& c : cases)
    {
        // A lookup replaces its argument by the result, so each reader gets its own copy of x.
        double a = c.x, b = c.x, d = c.x;
        testing::lookUpFirstChannel (classic, a);
        testing::lookUpFirstChannel (metal, b);
        testing::lookUpFirstChannel (pro, d);
        EXPECT_NEAR (a, c.classic, 5e-5) << "CQXD1 at " << c.x;
        EXPECT_NEAR (b, c.metal, 5e-5) << "MQXD1 at " << c.x;
        EXPECT_NEAR (d, c.pro, 5e-5) << "PQXD1 at " << c.x;
    }

    // x = 4.5 is the last entry, which lookups never reach (they stop at the one before).
    EXPECT_NEAR (tableValues ("CQXD1Output.dat")[8192], 0.5140, 5e-5);
    EXPECT_NEAR (tableValues ("MQXD1Output.dat")[8192], 1.6952, 5e-5);
    EXPECT_NEAR (tableValues ("PQXD1Output.dat")[8192], 0.5524, 5e-5);
}

TEST (Diode1TableReader, SinglePrecisionGridPlacementQuirks)
{
    RatTableReader reader;
    prepare (reader, 44100.0f, 0);

    double zero = 0.0;
    // The curve has a slope of almost 1 near 0, so the answer of 3.35e-8 is also roughly the
    // distance by which the position misses the centre entry, 4096.
    testing::lookUpFirstChannel (reader, zero);
    EXPECT_NEAR (zero, 3.35e-8, 0.005e-8) << "0 lands just right of the centre entry";

    const auto values = tableValues ("PQXD1Output.dat");
    struct Case
    {
        double input;
        float expected;
    };
    // The upper end clamps to entry 8191, one step of 9 / 8192 short of x = 4.5, while the lower
    // end clamps to entry 0. The two limits therefore differ slightly in size: 0.5524024 against
    // 0.5524093.
    const Case cases[] = { { 4.5, values[8191] }, { 10.0, values[8191] }, { 1e30, values[8191] },
                           { -4.5, values[0] },   { -10.0, values[0] },   { -1e30, values[0] } };
    for (const auto& c : cases)
    {
        double v = c.input;
        testing::lookUpFirstChannel (reader, v);
        EXPECT_EQ (v, static_cast<double> (c.expected)) << c.input;
    }
    EXPECT_EQ (values[8191], 0.5524024f);
    EXPECT_EQ (values[0], -0.5524093f);
}

TEST (Diode1TableReader, ResultsAreFloatsAndPairsMatchSingles)
{
    Distortion3TableReader reader;
    prepare (reader, 48000.0f, 1);
    for (double x : { -3.3, -0.41, 0.0007, 0.5, 2.25 })
    {
        double single = x;
        testing::lookUpFirstChannel (reader, single);
        const Lanes<2> pair = Diode1TableReader::lookupPair (reader.grid(), Lanes<2> { x, -x });
        EXPECT_EQ (single, static_cast<double> (static_cast<float> (single)));
        double negated = -x;
        testing::lookUpFirstChannel (reader, negated);
        EXPECT_EQ (pair[0], single);
        EXPECT_EQ (pair[1], negated);
    }
}

TEST (Diode1TableReader, ForeignTagInstallsSilentStandbyAndOwnTagRecovers)
{
    RatTableReader reader;
    // The tag of another reader is refused, and the next update and swap put in a table that
    // answers 0 inside and outside the grid; the input does not pass through.
    EXPECT_FALSE (reader.setTableName ("CQXD1", false));
    EXPECT_FALSE (DiodeTableReaderProbe::isTagValid (reader));
    reader.update();
    reader.swapTable();
    for (double x : { -5.0, 0.3, 4.0 })
    {
        double v = x;
        testing::lookUpFirstChannel (reader, v);
        EXPECT_EQ (v, 0.0);
    }

    EXPECT_TRUE (reader.setTableName ("PQXD1", false));
    reader.update();
    reader.swapTable();
    double v = 4.5;
    testing::lookUpFirstChannel (reader, v);
    EXPECT_EQ (v, static_cast<double> (0.5524024f));
}

TEST (Diode1TableReader, NoTableAnswersZero)
{
    RatTableReader reader;
    EXPECT_FALSE (DiodeTableReaderProbe::hasTable (reader));
    double v = 1.0;
    testing::lookUpFirstChannel (reader, v);
    EXPECT_EQ (v, 0.0);
}

TEST (Diode2TableReader, ConstantInputSettlesFromRest)
{
    SuperLeadTableReader reader;
    prepare (reader, 44100.0f, 0);
    double previous = 0.0;
    for (int n = 0; n < 400; ++n)
    {
        double v = 4.5;
        testing::lookUpFirstChannel (reader, v);
        if (n == 0)
        {
            // From rest the memory is 0, so the first answer is the table entry for x = 4.5 and
            // previous = 0.
            EXPECT_NEAR (v, 0.47683, 5e-6);
        }
        EXPECT_GE (v, previous) << n;
        previous = v;
    }
    // The rising sequence ends where y equals the previous y: y + 2e-8 * sinh (y / 0.025) = 4.5,
    // solved by about 0.4952.
    EXPECT_NEAR (previous, 0.4952, 1e-4);
    EXPECT_EQ (reader.memory()[0], previous);
    EXPECT_EQ (reader.memory()[1], 0.0) << "the second channel's memory is its own";
}

/** Lead's and Heavy's tables, loaded for `rate` at 1x, settle a constant input of 1 at the
    circuits' values within `samples` samples. */
static void expectBothSettleAtTheirValues (float rate, int samples)
{
    SuperLeadTableReader lead;
    DS1TableReader heavy;
    prepare (lead, rate, 0);
    prepare (heavy, rate, 0);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (lead), rate);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (heavy), rate);
    double y = 0.0, z = 0.0;
    for (int n = 0; n < samples; ++n)
    {
        // The input is set anew each time because the lookup overwrote it; the history lives in
        // the reader's memory.
        y = 1.0;
        testing::lookUpFirstChannel (lead, y);
        z = 1.0;
        testing::lookUpFirstChannel (heavy, z);
    }
    EXPECT_NEAR (y, 0.4458, 2e-4) << "LQXD1 at " << rate;
    EXPECT_NEAR (z, 0.4819, 2e-4) << "HQXD1 at " << rate;
}

TEST (Diode2TableReader, SettlingValuesAtEveryRate)
{
    const float rates[] = { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f };
    for (float rate : rates)
        expectBothSettleAtTheirValues (rate, 4000);
}

TEST (Diode2TableReader, ClampsEachAxisSeparately)
{
    SuperLeadTableReader reader;
    prepare (reader, 44100.0f, 0);
    const auto values = tableValues ("LQXD1Output44.dat");
    auto entry = [&values] (int i, int j) { return static_cast<double> (values[static_cast<std::size_t> (i * 513 + j)]); };
    // There are 512 cells over a width of 2 and of 9. 512 / 9 is not exact, so it is rounded to
    // float before widening; a double quotient would move the expected value further than
    // EXPECT_DOUBLE_EQ allows.
    const float yScale = 512.0f / 2.0f, xScale = 512.0f / 9.0f;

    struct Case
    {
        double v, memory;
    };
    // Each case leaves the grid on one axis only, and the other axis must still interpolate.
    for (const Case c : { Case { 10.0, 0.3 }, Case { -10.0, -0.7 }, Case { 1.3, 5.0 }, Case { -2.2, -5.0 } })
    {
        double v = c.v, memory = c.memory;
        Diode2TableReader::lookup (reader.grid(), v, memory);

        double expected;
        if (std::abs (c.v) > 4.5)
        {
            const int i = c.v > 0 ? 512 : 0;
            // For memory 0.3 this is 1.3 * 256 = 332.8, so columns 332 and 333 of row 512 are
            // mixed with weights 0.2 and 0.8.
            const double py = (c.memory + 1.0) * static_cast<double> (yScale);
            const double j = std::floor (py), fy = py - j;
            expected = entry (i, static_cast<int> (j)) * (1.0 - fy) + entry (i, static_cast<int> (j) + 1) * fy;
        }
        else
        {
            // Here the roles change: v = 1.3 gives px = 5.8 * 56.89 = 329.96, which mixes rows 329
            // and 330 in the last column.
            const int j = c.memory > 0 ? 512 : 0;
            const double px = (c.v + 4.5) * static_cast<double> (xScale);
            const double i = std::floor (px), fx = px - i;
            expected = entry (static_cast<int> (i) + 1, j) * fx + entry (static_cast<int> (i), j) * (1.0 - fx);
        }
        EXPECT_DOUBLE_EQ (v, expected) << c.v << ", " << c.memory;
        EXPECT_EQ (memory, v) << "the output becomes the memory";
    }

    double corner = -10.0, memory = -3.0;
    Diode2TableReader::lookup (reader.grid(), corner, memory);
    EXPECT_EQ (corner, entry (0, 0));
}

TEST (Diode2TableReader, PairUsesEachChannelsOwnMemory)
{
    SuperLeadTableReader pair, left, right;
    for (auto* r : { &pair, &left, &right })
        prepare (*r, 96000.0f, 1);
    for (double x : { 0.5, 2.0, -1.5, 4.4, -4.4, 0.1 })
    {
        double l = x, r = -0.5 * x;
        // The pair lookup advances this copy; without setMemory below, the next round would start
        // from stale memory.
        Lanes<2> memory = pair.memory();
        const Lanes<2> out = Diode2TableReader::lookupPair (pair.grid(), Lanes<2> { x, -0.5 * x }, memory);
        pair.setMemory (memory);
        testing::lookUpFirstChannel (left, l);
        testing::lookUpFirstChannel (right, r);
        EXPECT_EQ (out[0], l);
        EXPECT_EQ (out[1], r);
    }
    pair.clearState();
    EXPECT_EQ (pair.memory()[0], 0.0);
    EXPECT_EQ (pair.memory()[1], 0.0);
}

TEST (Diode2TableReader, RateWithoutEmbeddedTableStandsInWithTheNearestUntilItsTableIsSolved)
{
    // 60000 Hz (30000 Hz at factor 2) is a running rate that no other test asks for.
    CountingReader reader;
    prepare (reader, 44100.0f, 0);
    ASSERT_EQ (reader.loads, 1);

    reader.setSampleRate (30000.0f);
    reader.setOversamplingExponent (1);
    reader.update();
    reader.swapTable();
    EXPECT_EQ (reader.loads, 2);
    EXPECT_EQ (DiodeTableReaderProbe::lastRunningRate (reader), 60000.0f);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), 48000.0f) << "the nearest embedded rate stands in";
    EXPECT_EQ (Diode2TableReaderProbe::awaitedRate (reader), 60000.0f);
    reader.stageSolvedTable();
    reader.adoptSolvedTable();
    EXPECT_EQ (reader.loads, 2) << "nothing to stage before the table is solved";

    GeneratedTables::instance().request ("LQXD1", 60000.0f);
    GeneratedTables::instance().waitUntilIdle();
    // Two steps keep the loading away from the audio thread: staging loads the solved table beside
    // the current one, and adopting only swaps it in and sets the awaited rate to 0.
    reader.stageSolvedTable();
    EXPECT_EQ (reader.loads, 3) << "staged outside the audio thread";
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), 48000.0f) << "the stand-in stays current until adopted";
    EXPECT_EQ (Diode2TableReaderProbe::awaitedRate (reader), 60000.0f);
    reader.stageSolvedTable();
    EXPECT_EQ (reader.loads, 3) << "one staged table at a time";
    reader.adoptSolvedTable();
    EXPECT_EQ (reader.loads, 3) << "adopting is a swap, not a load";
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), 60000.0f);
    EXPECT_EQ (Diode2TableReaderProbe::awaitedRate (reader), 0.0f);

    reader.update();
    reader.stageSolvedTable();
    reader.adoptSolvedTable();
    EXPECT_EQ (reader.loads, 3) << "no reload at the same running rate";
}

TEST (Diode2TableReader, StandInIsTheEmbeddedTableNearestByRatio)
{
    struct Case
    {
        float hostRate;
        int exponent;
        float standInRate;
    };
    // Running rates that nothing asks to solve: the stand-in stays.
    const Case cases[] = { { 7000.0f, 0, 44100.0f },    { 61000.0f, 0, 48000.0f },  { 63000.0f, 1, 96000.0f },
                           { 70500.0f, 1, 176400.0f }, { 270000.0f, 0, 352800.0f }, { 500000.0f, 0, 384000.0f } };
    // The 270000 Hz case shows that the ratio decides, not the difference: 352800 is 1.31 times as
    // high and 192000 is 1.41 times lower, though 192000 is nearer by 4800 Hz.
    for (const auto& c : cases)
    {
        SuperLeadTableReader reader;
        prepare (reader, c.hostRate, c.exponent);
        EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), c.standInRate) << c.hostRate << " at exponent " << c.exponent;
        EXPECT_EQ (Diode2TableReaderProbe::awaitedRate (reader), DiodeTableReaderProbe::lastRunningRate (reader)) << c.hostRate;
    }
}

TEST (Diode2TableReader, SettlingValuesAtSolvedRates)
{
    for (float rate : { 22050.0f, 768000.0f })
    {
        // Requested before the readers are prepared, so their first load already finds the solved
        // table and no staging is needed.
        for (const char* tag : { "LQXD1", "HQXD1" })
            GeneratedTables::instance().request (tag, rate);
        GeneratedTables::instance().waitUntilIdle();

        // Steps shrink as the rate rises: for LQXD1, w / rate is 10000 / 768000 = 0.013, so
        // settling takes more samples than at the embedded rates.
        expectBothSettleAtTheirValues (rate, 40000);
    }
}

TEST (Diode2TableReader, LoadsOncePerRunningRate)
{
    CountingReader reader;
    prepare (reader, 48000.0f, 2);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), 192000.0f);
    reader.update();
    reader.update();
    EXPECT_EQ (reader.loads, 1);

    // Exponent 3 multiplies by 8: 48000 * 8 = 384000 is a new running rate and costs exactly one
    // more load.
    reader.setOversamplingExponent (3);
    reader.update();
    reader.swapTable();
    EXPECT_EQ (reader.loads, 2);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), 384000.0f);
}

TEST (Diode2TableReader, RunningRateCapsAtHighHostRates)
{
    struct Case
    {
        float hostRate;
        int exponent;
        float runningRate;
    };
    // 96000 * 8 = 768000 and 192000 * 8 = 1536000 both come down to 384000, while 44100 * 8 =
    // 352800 stays. The cap limits oversampling, not the host rate: SettlingValuesAtSolvedRates
    // runs 768000 Hz at 1x.
    const Case cases[] = { { 44100.0f, 3, 352800.0f }, { 96000.0f, 3, 384000.0f }, { 192000.0f, 3, 384000.0f }, { 88200.0f, 1, 176400.0f } };
    for (const auto& c : cases)
    {
        SuperLeadTableReader reader;
        prepare (reader, c.hostRate, c.exponent);
        EXPECT_EQ (DiodeTableReaderProbe::lastRunningRate (reader), c.runningRate) << c.hostRate;
        EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (reader), c.runningRate) << c.hostRate;
    }
}

TEST (Diode2TableReader, ForeignTagGivesSilence)
{
    DS1TableReader reader;
    EXPECT_FALSE (reader.setTableName ("LQXD1", false));
    EXPECT_EQ (Diode2TableReaderProbe::count (reader), 4);
    double v = 3.0;
    testing::lookUpFirstChannel (reader, v);
    EXPECT_EQ (v, 0.0);
}

namespace
{
// Inside and outside the grid, and positions no integer holds (huge, infinite, NaN).
const double kLookupInputs[] = { -12.0, -4.5, -4.49, -2.0,  -0.001, 0.0, 1e-9, 0.3, 2.5, 4.48, 4.5, 7.0, 1e12, -1e12,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN() };

// Comparing bits lets identical NaN results count as equal and tells 0.0 from -0.0, neither of
// which == does.
std::uint64_t bits (double x)
{
    std::uint64_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}
} // namespace

TEST (TableReaders, PairLookupsEqualTwoSingleLookups)
{
    const auto& values = kLookupInputs;
    RatTableReader pro, proSingle;
    SuperLeadTableReader lead, leadFirst, leadSecond;
    prepare (pro, 44100.0f, 0);
    prepare (proSingle, 44100.0f, 0);
    // Memory depends on the earlier inputs, so the single side needs one reader per channel,
    // started and fed alike. The curve readers keep no memory between lookups, so one serves both
    // channels.
    for (auto* r : { &lead, &leadFirst, &leadSecond })
        prepare (*r, 88200.0f, 0);
    Lanes<2> leadMemory = lead.memory();

    for (double a : values)
        for (double b : values)
        {
            double first = a, second = b;
            testing::lookUpFirstChannel (proSingle, first);
            testing::lookUpFirstChannel (proSingle, second);
            const auto pair = Diode1TableReader::lookupPair (pro.grid(), Lanes<2> { a, b });
            ASSERT_EQ (bits (pair[0]), bits (first)) << a << ", " << b;
            ASSERT_EQ (bits (pair[1]), bits (second)) << a << ", " << b;

            double leadA = a, leadB = b;
            testing::lookUpFirstChannel (leadFirst, leadA);
            testing::lookUpFirstChannel (leadSecond, leadB);
            const auto leadPair = Diode2TableReader::lookupPair (lead.grid(), Lanes<2> { a, b }, leadMemory);
            ASSERT_EQ (bits (leadPair[0]), bits (leadA)) << a << ", " << b;
            ASSERT_EQ (bits (leadPair[1]), bits (leadB)) << a << ", " << b;
        }

    lead.setMemory (leadMemory);
    EXPECT_EQ (bits (lead.memory()[0]), bits (leadFirst.memory()[0]));
    EXPECT_EQ (bits (lead.memory()[1]), bits (leadSecond.memory()[0]));
}

/** The four-lane lookup, which runs only in code compiled with AVX. */
TRAKVEL_WIDE_STEPS_TARGET static void lookupQuad (const Diode1TableReader& reader, const double* in, double* out)
{
    // Plain double arrays cross the function's boundary, so the four-lane type stays inside the
    // code compiled for AVX.
    store (out, Diode1TableReader::lookupQuad (reader.grid(), load<Lanes<4>> (in)));
}

TEST (TableReaders, QuadLookupsEqualFourSingleLookups)
{
    // Must come before the first quad lookup, which would execute instructions the processor
    // lacks.
    if (detectedInstructionSet() < InstructionSet::avx)
        GTEST_SKIP() << "this processor has no AVX";
    RatTableReader quad, single;
    prepare (quad, 44100.0f, 0);
    prepare (single, 44100.0f, 0);

    // Every lane meets every input beside every other: the side-by-side cubic when all four lie
    // inside the grid, and the fallback whenever one does not.
    testing::forEveryQuad (kLookupInputs, [&] (const testing::Quad& in)
    {
        double out[4];
        lookupQuad (quad, in.data(), out);
        for (std::size_t lane = 0; lane < 4; ++lane)
        {
            double expected = in[lane];
            testing::lookUpFirstChannel (single, expected);
            ASSERT_EQ (bits (out[lane]), bits (expected)) << in[0] << ", " << in[1] << ", " << in[2] << ", " << in[3] << " lane " << lane;
        }
    });
}
} // namespace trakvel
