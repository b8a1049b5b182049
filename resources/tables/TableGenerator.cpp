// Generates the nineteen nonlinearity tables of the diode clipping stages, in the product's table
// file format (164-byte little-endian header, then float32 values), into the directory given as
// the only argument. The build runs it and embeds the files in the product. The equations and the
// correctly rounded solver are in TableSolver.cpp, which the product uses for every other rate.
//
// Runtime: about 4.2 million roots, a few seconds on two threads. The generator reports how many
// values the solver's rounding check moved to a neighbour and refuses (exit code 1) if any check
// was undecidable.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tables/TableSolver.h"

namespace
{
bool writeFile (const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    return static_cast<bool> (out);
}
} // namespace

int main (int argc, char** argv)
{
    using namespace trakvel::tables;

    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const auto start = std::chrono::steady_clock::now();

    const auto tables = embeddedTableDefinitions();
    SolveStats stats;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> writeFailed { false };
    auto worker = [&]
    {
        for (std::size_t t = next++; t < tables.size(); t = next++)
            if (! writeFile (directory + "/" + tables[t].name, solveTableFile (tables[t], stats)))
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
