#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "DiodeTableReaderBase.h"
#include "dsp/lanes/DoublePair.h"
#include "dsp/lanes/DoubleQuad.h"
#include "GridCell.h"

namespace trakvel
{
/** Reads a one-dimensional (memoryless) clipping curve y = f(x) and interpolates it with a
    four-point Lagrange cubic.

    Contract: setTableName() with the reader's own tag allocates the buffers (outside the audio
    path); update() loads the table for the current running rate when that rate changed and
    swapTable() makes the load current. Another tag installs a silent stand-by table. Without any
    table, lookups answer 0. Lookups are allocation-free and follow the product's arithmetic
    exactly, including its single-precision grid placement. A model's reader supplies
    loadTable() and getTableSize() for its tag from the embedded tables. */
class Diode1TableReader : public DiodeTableReaderBase<Diode1TableReader>
{
public:
    virtual bool loadTable (const std::string& requestedTag, float* destination) = 0;
    virtual int getTableSize() = 0;

    /** What a lookup reads besides its input, the same until the next table swap: a hot loop
        takes it once per block, so that it stays in registers. */
    struct Grid
    {
        const float* table = nullptr; // null: no table, every lookup answers 0
        double halfRange = 0.0;
        double scale = 0.0;
        int lastCell = 0; // the last cell with four neighbours
    };

    Grid grid() const
    {
        return { buffers.current(), static_cast<double> (halfRange), static_cast<double> (scale), numPoints - 2 };
    }

    /** The cubic lookup of one value, in place. */
    static void lookup (const Grid& grid, double& v)
    {
        const float* table = grid.table;
        if (table == nullptr)
        {
            v = 0.0;
            return;
        }

        const double p = (v + grid.halfRange) * grid.scale;
        const double cell = gridCell (p);
        if (cell >= static_cast<double> (grid.lastCell))
        {
            v = static_cast<double> (table[grid.lastCell]);
            return;
        }
        if (! (cell > 0.0))
        {
            v = static_cast<double> (table[0]);
            return;
        }

        const int i = static_cast<int> (cell);
        const double t = p - cell + 1.0;
        const double e0 = table[i - 1], e1 = table[i], e2 = table[i + 1], e3 = table[i + 2];
        const double result = e1 * t * (t - 2.0) * (t - 3.0) * 0.5 - e0 * (t - 1.0) * (t - 2.0) * (t - 3.0) * kSixth
                              - e2 * t * (t - 1.0) * (t - 3.0) * 0.5 + e3 * t * (t - 1.0) * (t - 2.0) * kSixth;
        v = static_cast<double> (static_cast<float> (result));
    }

    /** lookup() on both lanes; when both fall inside the grid the cubic runs side by side. */
    static DoublePair lookupPair (const Grid& grid, DoublePair v)
    {
        const float* table = grid.table;
        if (table == nullptr)
            return DoublePair::broadcast (0.0);

        const DoublePair p = (v + DoublePair::broadcast (grid.halfRange)) * DoublePair::broadcast (grid.scale);
        DoublePair cells;
        if (! (gridCellPair (p, cells) && cells.bothBetween (0.0, static_cast<double> (grid.lastCell))))
        {
            double first = v.first(), second = v.second();
            lookup (grid, first);
            lookup (grid, second);
            return DoublePair::of (first, second);
        }

        const int a = static_cast<int> (cells.first()), b = static_cast<int> (cells.second());
        auto entries = [table, a, b] (int offset) { return DoublePair::of (table[a + offset], table[b + offset]); };
        const DoublePair e0 = entries (-1), e1 = entries (0), e2 = entries (1), e3 = entries (2);
        const DoublePair one = DoublePair::broadcast (1.0), two = DoublePair::broadcast (2.0), three = DoublePair::broadcast (3.0);
        const DoublePair half = DoublePair::broadcast (0.5), sixth = DoublePair::broadcast (kSixth);
        const DoublePair t = p - cells + one;
        const DoublePair result = e1 * t * (t - two) * (t - three) * half - e0 * (t - one) * (t - two) * (t - three) * sixth
                                  - e2 * t * (t - one) * (t - three) * half + e3 * t * (t - one) * (t - two) * sixth;
        return result.roundedToFloat();
    }

    /** What lookupQuad reads from the table for four lanes, before its cubic: each lane's four
        neighbours and its position in the cell, or, where a lane lies outside the grid (or there
        is no table), the finished result. */
    struct GatheredQuad
    {
        DoubleQuad e0, e1, e2, e3, t;
        DoubleQuad result;
        bool finished;
    };

    /** lookup() on four lanes; when all fall inside the grid the cubic runs side by side (code
        compiled with AVX). In two halves, so that a loop can take a block's table reads one
        step ahead of the cubic: gatherQuad fills a GatheredQuad, cubicQuad finishes it. */
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static DoubleQuad lookupQuad (const Grid& grid, DoubleQuad v)
    {
        GatheredQuad gathered;
        gatherQuad (grid, v, gathered);
        return cubicQuad (gathered);
    }

    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static void gatherQuad (const Grid& grid, DoubleQuad v, GatheredQuad& gathered)
    {
        gathered.finished = true;
        const float* table = grid.table;
        if (table == nullptr)
        {
            gathered.result = splatQuad (0.0);
            return;
        }

        const DoubleQuad p = (v + splatQuad (grid.halfRange)) * splatQuad (grid.scale);
        // A position inside the grid is positive, so its cell (floor) is its truncation. Any other
        // position fails the test below: below 1 it truncates to 0 or less; NaN and positions
        // beyond the int range truncate to INT_MIN. Those take the lane-pair path.
        const IntQuad index = truncatedToInt (p);
        const DoubleQuad cells = widened (index);
        if (__builtin_expect (! allLanes ((cells > splatQuad (0.0)) & (cells < splatQuad (static_cast<double> (grid.lastCell)))), 0))
        {
            gathered.result = joinPairs (lookupPair (grid, lowPair (v)), lookupPair (grid, highPair (v)));
            return;
        }

        // Each lane's four neighbours lie side by side in the table: load them as rows, widen
        // each row as soon as it arrives, then turn the rows into one vector per neighbour
        // (the widening is exact, so the order does not change a bit). Widened first, each
        // row's conversion waits for its own load only, not for all four loads and the shuffles.
        auto row = [table] (int i) __attribute__ ((always_inline))
        {
            FloatQuad r;
            __builtin_memcpy (&r, table + i - 1, sizeof (r));
            return r;
        };
        const auto cell = intLanes (index);
        const DoubleQuad r0 = widened (row (cell[0])), r1 = widened (row (cell[1]));
        const DoubleQuad r2 = widened (row (cell[2])), r3 = widened (row (cell[3]));
        const DoubleQuad even01 = __builtin_shufflevector (r0, r1, 0, 4, 2, 6), odd01 = __builtin_shufflevector (r0, r1, 1, 5, 3, 7);
        const DoubleQuad even23 = __builtin_shufflevector (r2, r3, 0, 4, 2, 6), odd23 = __builtin_shufflevector (r2, r3, 1, 5, 3, 7);
        gathered.e0 = __builtin_shufflevector (even01, even23, 0, 1, 4, 5);
        gathered.e1 = __builtin_shufflevector (odd01, odd23, 0, 1, 4, 5);
        gathered.e2 = __builtin_shufflevector (even01, even23, 2, 3, 6, 7);
        gathered.e3 = __builtin_shufflevector (odd01, odd23, 2, 3, 6, 7);
        gathered.t = p - cells + splatQuad (1.0);
        gathered.finished = false;
    }

    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static DoubleQuad cubicQuad (const GatheredQuad& g)
    {
        if (g.finished)
            return g.result;
        const DoubleQuad one = splatQuad (1.0), two = splatQuad (2.0), three = splatQuad (3.0);
        const DoubleQuad half = splatQuad (0.5), sixth = splatQuad (kSixth);
        const DoubleQuad t = g.t;
        const DoubleQuad result = g.e1 * t * (t - two) * (t - three) * half - g.e0 * (t - one) * (t - two) * (t - three) * sixth
                                  - g.e2 * t * (t - one) * (t - three) * half + g.e3 * t * (t - one) * (t - two) * sixth;
        return roundedToFloat (result);
    }

protected:
    /** Embedded-table loading for a reader whose own tag is ownTag (its file is
        ownTag + "Output.dat"): fails for another tag, a header whose name differs or whose rate
        field is not 0, and a table that does not fit the buffers. */
    bool loadEmbeddedTable (std::string_view ownTag, const std::string& requestedTag, float* destination);

    /** Count of the ownTag table when the stored tag is ownTag, else 0. */
    int embeddedTableSize (std::string_view ownTag) const;

private:
    friend class DiodeTableReaderBase<Diode1TableReader>;

    /** The cubic's 1/6, two units in the last place above the double nearest 1/6. */
    static constexpr double kSixth = 0.1666666666666667;

    void installStandbyTable();
    bool loadForRunningRate (float, float* destination) { return loadTable (tag, destination); }

    int numPoints = 0;
    int count = 0;
    int lastIndex = 0;
    float xmin = 0.0f;
    float xmax = 0.0f;
    float range = 0.0f;
    float halfRange = 0.0f;
    float scale = 0.0f;
};
} // namespace trakvel
