#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trakvel::tables
{
/** What a nonlinearity table holds: its file name, header fields and the circuit it is solved for.

    One-dimensional tables (resistor into an antiparallel diode pair), value i solves
        x_i = y + K sinh(y / Vt)
    Two-dimensional tables (the same pair with a capacitor: one backward Euler step of
    dy/dt = w (x - y) - w K sinh(y / Vt) from y_j with step h = 1/fs), value (i, j) solves
        y - y_j = h w [(x_i - y) - K sinh(y / Vt)]
    with Vt = 0.025. */
struct TableDefinition
{
    std::string name;
    float rate;      // fs of a two-dimensional table in Hz; 0 for one-dimensional tables
    long double k;   // diode saturation term
    long double w;   // 2-D: corner rate of the RC network in 1/s; 1-D: unused
    int nx, ny;
    float xmin, xmax, ymin, ymax;
};

/** How the solver's rounding check went: values moved to their float neighbour, and values whose
    rounding it could not decide (a table with any of those must not be used). */
struct SolveStats
{
    std::atomic<long> moved { 0 };
    std::atomic<long> undecided { 0 };
};

/** The nineteen tables built into the product: the three curves, then the Heavy and Lead clippers
    at 44100, 48000, 88200, 96000, 176400, 192000, 352800 and 384000 Hz. */
std::vector<TableDefinition> embeddedTableDefinitions();

/** The two-dimensional table of a clipper tag ("HQXD1" or "LQXD1") at any running rate above 0,
    named tag + "Output" + (rate / 1000, truncated) + ".dat"; nothing for another tag or rate. */
std::optional<TableDefinition> twoDimensionalTableDefinition (std::string_view tag, float runningRateHz);

/** Solves every value of a table and answers the complete table file: the 164-byte little-endian
    header, then nx x ny float32 values, row by row in x. Every value is the float nearest to the
    exact root, proven by the signs of the equation at the midpoints to its float neighbours
    (see TableSolver.cpp); stats counts the values that needed that proof to move them. */
std::vector<unsigned char> solveTableFile (const TableDefinition& table, SolveStats& stats);
} // namespace trakvel::tables
