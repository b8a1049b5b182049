#pragma once

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "DiodeTableReaderBase.h"
#include "dsp/lanes/Lanes.h"
#include "GeneratedTables.h"
#include "GridCell.h"

namespace trakvel
{
/** Reads a two-dimensional table of a clipper with memory, y[n] = F(x[n], y[n-1]), one table per
    running rate, with bilinear interpolation; keeps the previous output of each of two channels.

    Contract: as for Diode1TableReader, with update() loading the table of the current running
    rate. The eight rates 44100, 48000, 88200, 96000, 176400, 192000, 352800 and 384000 Hz have an
    embedded table; every other rate uses the table that GeneratedTables solved for it, and while
    that is not finished, the embedded table of the nearest running rate stands in (nearest by
    ratio). requestTablesForEveryFactor() asks for the tables that the host rate can reach;
    stageSolvedTable() loads a finished one outside the audio thread and adoptSolvedTable()
    swaps it in for its stand-in. clearState() zeroes the previous
    outputs. Without any table, lookups answer 0 and the memory stays 0. */
class Diode2TableReader : public DiodeTableReaderBase<Diode2TableReader>
{
public:
    virtual bool loadTable (const std::string& requestedTag, float runningRate, float* destination) = 0;
    virtual int getTableSize() = 0;

    void clearState() override { previousOutput = { 0.0, 0.0 }; }

    /** What a lookup reads besides its input and memory, the same until the next table swap: a
        hot loop takes it once per block, so that it stays in registers. */
    struct Grid
    {
        const float* table = nullptr; // null: no table, every lookup answers 0
        double xHalfRange = 0.0, xScale = 0.0, yHalfRange = 0.0, yScale = 0.0;
        int xLastIndex = 0, yLastIndex = 0, numY = 0;
    };

    Grid grid() const
    {
        return { buffers.current(),
                 static_cast<double> (shape.xHalfRange),
                 static_cast<double> (shape.xScale),
                 static_cast<double> (shape.yHalfRange),
                 static_cast<double> (shape.yScale),
                 shape.xLastIndex,
                 shape.yLastIndex,
                 shape.numY };
    }

    /** The bilinear lookup of one value, in place, for one channel whose previous output is
        memory; the result becomes the new memory. */
    static void lookup (const Grid& grid, double& v, double& memory)
    {
        const float* table = grid.table;
        if (table == nullptr)
        {
            v = 0.0;
            return;
        }

        int i0, i1, j0, j1;
        double fx, fy;
        locate ((v + grid.xHalfRange) * grid.xScale, grid.xLastIndex, i0, i1, fx);
        locate ((memory + grid.yHalfRange) * grid.yScale, grid.yLastIndex, j0, j1, fy);
        auto entry = [table, &grid] (int i, int j) { return static_cast<double> (table[i * grid.numY + j]); };
        const double result = blend (entry (i1, j0), entry (i0, j0), entry (i0, j1), entry (i1, j1), fx, fy);
        v = result;
        memory = result;
    }

    /** lookup() on both lanes, the blend side by side, with each channel's previous output in
        its lane of memory (which becomes the result): a hot loop keeps the memory in a local
        over a block, taken from memory() and handed back with setMemory(). */
    static Lanes<2> lookupPair (const Grid& grid, Lanes<2> v, Lanes<2>& memory)
    {
        const float* table = grid.table;
        if (table == nullptr)
            return splat<Lanes<2>> (0.0);

        const Lanes<2> px = (v + splat<Lanes<2>> (grid.xHalfRange)) * splat<Lanes<2>> (grid.xScale);
        const Lanes<2> py = (memory + splat<Lanes<2>> (grid.yHalfRange)) * splat<Lanes<2>> (grid.yScale);
        // Where every lane lies inside the grid, each lane's four entries are two neighbours in
        // each of two rows: one eight-byte load per row, its row known from the input and its
        // column taken from the memory, added by the load itself (the recursion runs through the
        // column only). Both rows' addresses come from the input, and the column, not negative
        // inside the grid, is taken unsigned: the recursion then needs neither a sign extension
        // nor a row offset added to the column before its loads.
        if (insideGrid (px, grid.xLastIndex, py, grid.yLastIndex))
        {
            const InteriorCells x = interiorCells (px), y = interiorCells (py);
            const std::size_t numY = static_cast<unsigned> (grid.numY);
            const float* rowA0 = table + indexLane<0> (x.indices) * numY;
            const float* rowB0 = table + indexLane<1> (x.indices) * numY;
            const float *rowA1 = rowA0 + numY, *rowB1 = rowB0 + numY;
            const std::size_t columnA = indexLane<0> (y.indices), columnB = indexLane<1> (y.indices);
            // { entry j0, entry j1 } of each lane's two rows, as doubles.
            const Lanes<2> a0 = loadWidened (rowA0 + columnA), a1 = loadWidened (rowA1 + columnA);
            const Lanes<2> b0 = loadWidened (rowB0 + columnB), b1 = loadWidened (rowB1 + columnB);
            memory = blend (firstLanes (a1, b1), firstLanes (a0, b0), secondLanes (a0, b0), secondLanes (a1, b1),
                            x.fractions, y.fractions);
            return memory;
        }
        int ia0, ia1, ib0, ib1, ja0, ja1, jb0, jb1;
        double fxa, fxb, fya, fyb;
        locate (px[0], grid.xLastIndex, ia0, ia1, fxa);
        locate (px[1], grid.xLastIndex, ib0, ib1, fxb);
        locate (py[0], grid.yLastIndex, ja0, ja1, fya);
        locate (py[1], grid.yLastIndex, jb0, jb1, fyb);
        auto entries = [table, &grid] (int ia, int ja, int ib, int jb)
        { return Lanes<2> { table[ia * grid.numY + ja], table[ib * grid.numY + jb] }; };
        memory = blend (entries (ia1, ja0, ib1, jb0), entries (ia0, ja0, ib0, jb0), entries (ia0, ja1, ib0, jb1),
                        entries (ia1, ja1, ib1, jb1), Lanes<2> { fxa, fxb }, Lanes<2> { fya, fyb });
        return memory;
    }

    /** The previous outputs of both channels, as lookupPair takes them. */
    Lanes<2> memory() const { return Lanes<2> { previousOutput[0], previousOutput[1] }; }
    void setMemory (Lanes<2> memory) { previousOutput = { memory[0], memory[1] }; }

    /** Preparation or message thread, after setSampleRate() and setTableName(): asks
        GeneratedTables for this tag's tables at every running rate that the sample rate can reach
        (factors 1 to 8, capped by the sample rate as the diode stage caps them) and that has no
        embedded table. Returns at once. */
    void requestTablesForEveryFactor();

    /** Outside the audio thread (the change scheduler's driver, or preparation), while the audio
        thread may be processing: when a stand-in table is current and the table solved for the
        running rate has become ready, loads it into the buffer that lookups do not read and
        leaves it for adoptSolvedTable(). Nothing while one waits for adoption. Not beside any
        other load of this reader (update(), which the owner runs while no block is processed).
        Allocation-free and lock-free.

        Memory order: the load, then staged (release); adoptSolvedTable() sees staged (acquire)
        before it reads the loaded table and its shape, then clears it (release) after its swap,
        which stageSolvedTable() sees (acquire) before it writes the other buffer again. */
    void stageSolvedTable()
    {
        if (staged.isSet() || ! (awaitedRate > 0.0f)
            || GeneratedTables::instance().find (tag, awaitedRate) == nullptr)
            return;
        // The rate stays awaited until the table is adopted: a staged table may be dropped.
        const float awaited = awaitedRate;
        loadingStaged = true;
        const bool loaded = loadForRunningRate (awaited, buffers.loadTarget());
        loadingStaged = false;
        awaitedRate = awaited;
        if (loaded)
            staged.set (true);
    }

    /** Audio thread, at a block boundary: makes the table that stageSolvedTable() loaded current,
        a swap of two pointers and the table's shape. Answers at once while there is none. */
    void adoptSolvedTable()
    {
        if (! staged.isSet())
            return;
        shape = stagedShape;
        buffers.finishLoad (true);
        buffers.swap();
        awaitedRate = 0.0f;
        staged.set (false);
    }

    /** Forgets a staged table before a load of the reader's own (update()); where no block is
        processed and no staging runs beside it. */
    void dropStagedTable() { staged.set (false); }

protected:
    /** Table loading for a reader whose own tag is ownTag: the embedded or solved table named
        ownTag + "Output" + (runningRate / 1000, truncated) + ".dat", else the stand-in (the
        embedded table of the nearest running rate); fails for another tag and for a header whose
        name, marker or rate field differs from the table's own. Allocation-free. */
    bool loadEmbeddedTable (std::string_view ownTag, const std::string& requestedTag, float runningRate, float* destination);

    /** Count of the ownTag 44100 Hz table when the stored tag is ownTag, else 0. */
    int embeddedTableSize (std::string_view ownTag) const;

private:
    friend struct Diode2TableReaderProbe;
    friend class DiodeTableReaderBase<Diode2TableReader>;

    /** The bilinear blend of a cell's four entries (e10: the upper first index, the lower second)
        with the fractions fx and fy, on one channel (double) or two (Lanes<2>). */
    template <typename T>
    static T blend (T e10, T e00, T e01, T e11, T fx, T fy)
    {
        const T one = splat<T> (1.0);
        return e10 * fx * (one - fy) + e00 * (one - fx) * (one - fy) + e01 * (one - fx) * fy + e11 * fx * fy;
    }

    /** Whether both lanes of px lie in [0, xLast) and both of py in [0, yLast), where locate()
        takes the cell below and the one above; false for NaN. */
    static bool insideGrid (Lanes<2> px, int xLast, Lanes<2> py, int yLast)
    {
        auto inside = [] (Lanes<2> p, int last)
        { return (p >= splat<Lanes<2>> (0.0)) & (p < splat<Lanes<2>> (static_cast<double> (last))); };
        return allLanes (inside (px, xLast) & inside (py, yLast));
    }

    /** Both lanes' lower cell indices (the low two 32-bit lanes) and the fractions above them. */
    struct InteriorCells
    {
        IntQuad indices;
        Lanes<2> fractions;
    };

    /** locate() on both lanes of a position inside the grid (see insideGrid). */
    static InteriorCells interiorCells (Lanes<2> p)
    {
        const IntQuad indices = truncatedToInt (p); // floor, p being non-negative
        return { indices, p - widenedPair (indices) };
    }

    /** Grid cell and fraction of position p on an axis whose last index is last; clamped per axis
        with a zero fraction. */
    static void locate (double p, int last, int& lo, int& hi, double& fraction)
    {
        // Inside the grid the cell's index comes from the one truncation gridCell makes, not from
        // a second conversion of the cell, which would lengthen the reader's recursion.
        constexpr double kLimit = 2147483647.0;
        if (p >= 0.0 && p < kLimit)
        {
            const int index = static_cast<int> (p); // floor, p being non-negative
            if (index < last)
            {
                const double cell = static_cast<double> (index);
                lo = index;
                hi = index + 1;
                fraction = p - cell;
                return;
            }
        }

        const double cell = gridCell (p);
        if (cell >= static_cast<double> (last))
        {
            lo = hi = last;
            fraction = 0.0;
        }
        else if (! (cell >= 0.0))
        {
            lo = hi = 0;
            fraction = 0.0;
        }
        else
        {
            lo = static_cast<int> (cell);
            hi = lo + 1;
            fraction = p - cell;
        }
    }

    void installStandbyTable();
    bool loadTableFile (const tables::EmbeddedTable& table, std::string_view expectedName, float expectedRate, float* destination);
    bool loadForRunningRate (float runningRate, float* destination) { return loadTable (tag, runningRate, destination); }

    /** The current table's dimensions, ranges and the scales that lookups derive from them. */
    struct Shape
    {
        int numX = 0;
        int numY = 0;
        int count = 0;
        int xLastIndex = 0;
        int yLastIndex = 0;
        float xmin = 0.0f;
        float xmax = 0.0f;
        float ymin = 0.0f;
        float ymax = 0.0f;
        float xRange = 0.0f;
        float xHalfRange = 0.0f;
        float xScale = 0.0f;
        float yRange = 0.0f;
        float yHalfRange = 0.0f;
        float yScale = 0.0f;
        float loadedTableRate = 0.0f;
    };
    Shape shape;
    /** The shape of the table stageSolvedTable() loaded; a load writes it instead of shape while
        loadingStaged. */
    Shape stagedShape;
    bool loadingStaged = false;
    Shape& loadingShape() { return loadingStaged ? stagedShape : shape; }

    /** A table waits in the buffer lookups do not read (see stageSolvedTable for the memory
        order). A copy of the reader, made where no thread uses either, copies the flag. */
    class StagedFlag
    {
    public:
        StagedFlag() = default;
        StagedFlag (const StagedFlag& other) : value (other.isSet()) {}
        StagedFlag& operator= (const StagedFlag& other)
        {
            set (other.isSet());
            return *this;
        }
        bool isSet() const { return value.load (std::memory_order_acquire); }
        void set (bool isStaged) { value.store (isStaged, std::memory_order_release); }

    private:
        std::atomic<bool> value { false };
    };
    StagedFlag staged;
    float awaitedRate = 0.0f;
    std::array<double, 2> previousOutput { 0.0, 0.0 };
};
} // namespace trakvel
