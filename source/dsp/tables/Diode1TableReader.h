#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "DiodeTableReaderBase.h"
#include "dsp/lanes/Lanes.h"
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
        v = roundedToFloat (cubic<double> (table[i - 1], table[i], table[i + 1], table[i + 2], p - cell + 1.0));
    }

    /** lookup() on both lanes; when both fall inside the grid the cubic runs side by side. */
    static Lanes<2> lookupPair (const Grid& grid, Lanes<2> v)
    {
        const float* table = grid.table;
        if (table == nullptr)
            return splat<Lanes<2>> (0.0);

        const Lanes<2> p = (v + splat<Lanes<2>> (grid.halfRange)) * splat<Lanes<2>> (grid.scale);
        Lanes<2> cells;
        if (! (gridCellPair (p, cells) && allLanes ((cells > splat<Lanes<2>> (0.0)) & (cells < splat<Lanes<2>> (static_cast<double> (grid.lastCell))))))
        {
            double first = v[0], second = v[1];
            lookup (grid, first);
            lookup (grid, second);
            return Lanes<2> { first, second };
        }

        const int a = static_cast<int> (cells[0]), b = static_cast<int> (cells[1]);
        auto entries = [table, a, b] (int offset) { return Lanes<2> { table[a + offset], table[b + offset] }; };
        return roundedToFloat (cubic (entries (-1), entries (0), entries (1), entries (2), p - cells + splat<Lanes<2>> (1.0)));
    }

    /** What lookupQuad reads from the table for four lanes, before its cubic: each lane's four
        neighbours and its position in the cell, or, where a lane lies outside the grid (or there
        is no table), the finished result. */
    struct GatheredQuad
    {
        Lanes<4> e0, e1, e2, e3, t;
        Lanes<4> result;
        bool finished;
    };

    /** lookup() on four lanes; when all fall inside the grid the cubic runs side by side (code
        compiled with AVX). In two halves, so that a loop can take a block's table reads one
        step ahead of the cubic: gatherQuad fills a GatheredQuad, cubicQuad finishes it. */
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static Lanes<4> lookupQuad (const Grid& grid, Lanes<4> v)
    {
        GatheredQuad gathered;
        gatherQuad (grid, v, gathered);
        return cubicQuad (gathered);
    }

    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static void gatherQuad (const Grid& grid, Lanes<4> v, GatheredQuad& gathered)
    {
        gathered.finished = true;
        const float* table = grid.table;
        if (table == nullptr)
        {
            gathered.result = splat<Lanes<4>> (0.0);
            return;
        }

        const Lanes<4> p = (v + splat<Lanes<4>> (grid.halfRange)) * splat<Lanes<4>> (grid.scale);
        // A position inside the grid is positive, so its cell (floor) is its truncation. Any other
        // position fails the test below: below 1 it truncates to 0 or less; NaN and positions
        // beyond the int range truncate to INT_MIN. Those take the lane-pair path.
        const IntQuad index = truncatedToInt (p);
        const Lanes<4> cells = widened (index);
        if (__builtin_expect (! allLanes ((cells > splat<Lanes<4>> (0.0)) & (cells < splat<Lanes<4>> (static_cast<double> (grid.lastCell)))), 0))
        {
            gathered.result = join (lookupPair (grid, low (v)), lookupPair (grid, high (v)));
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
        const Lanes<4> r0 = widened (row (cell[0])), r1 = widened (row (cell[1]));
        const Lanes<4> r2 = widened (row (cell[2])), r3 = widened (row (cell[3]));
        const Lanes<4> even01 = __builtin_shufflevector (r0, r1, 0, 4, 2, 6), odd01 = __builtin_shufflevector (r0, r1, 1, 5, 3, 7);
        const Lanes<4> even23 = __builtin_shufflevector (r2, r3, 0, 4, 2, 6), odd23 = __builtin_shufflevector (r2, r3, 1, 5, 3, 7);
        gathered.e0 = __builtin_shufflevector (even01, even23, 0, 1, 4, 5);
        gathered.e1 = __builtin_shufflevector (odd01, odd23, 0, 1, 4, 5);
        gathered.e2 = __builtin_shufflevector (even01, even23, 2, 3, 6, 7);
        gathered.e3 = __builtin_shufflevector (odd01, odd23, 2, 3, 6, 7);
        gathered.t = p - cells + splat<Lanes<4>> (1.0);
        gathered.finished = false;
    }

    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static Lanes<4> cubicQuad (const GatheredQuad& g)
    {
        if (g.finished)
            return g.result;
        return roundedToFloat (cubic (g.e0, g.e1, g.e2, g.e3, g.t));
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

    /** The four-point Lagrange cubic through the neighbours e0 .. e3 at t (1 at e1), on each lane,
        before its rounding to single precision. */
    template <typename T>
    [[gnu::always_inline]] static T cubic (T e0, T e1, T e2, T e3, T t)
    {
        const T one = splat<T> (1.0), two = splat<T> (2.0), three = splat<T> (3.0);
        const T half = splat<T> (0.5), sixth = splat<T> (kSixth);
        return e1 * t * (t - two) * (t - three) * half - e0 * (t - one) * (t - two) * (t - three) * sixth
               - e2 * t * (t - one) * (t - three) * half + e3 * t * (t - one) * (t - two) * sixth;
    }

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
