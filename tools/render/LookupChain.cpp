/*
 * Times a chain of table lookups in which each result is the memory of the next, so that the
 * lookups must wait for one another as they do in the stereo loop. measureLookupRecursion picks
 * the table reader for the model, and chainNanoseconds then readies a fresh reader for each
 * oversampling exponent and times the same inputs through it.
 */
#include "LookupChain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CriticalPath.h"
#include "dsp/tables/ModelTableReaders.h"

namespace trakvel::render
{
namespace
{
    constexpr int kLookups = 1 << 20;
    constexpr int kRuns = 5;

    /** Inputs across the clipping stage's range, as a loud note drives it (about +-2, two partials). */
    std::vector<Lanes<2>> chainInputs()
    {
        std::vector<Lanes<2>> inputs (kLookups);
        for (int n = 0; n < kLookups; ++n)
        {
            const double t = double (n);
            inputs[size_t (n)] = Lanes<2> { 2.0 * std::sin (0.031 * t), 2.0 * std::sin (0.031 * t + 1.0) };
        }
        return inputs;
    }

    template <typename Reader>
    std::array<double, kNumOversamplingFactors> chainNanoseconds (double hostRate)
    {
        // Built once per reader type and before the clock starts, so the cost of the sines stays
        // out of the measured time.
        static const auto inputs = chainInputs();
        std::array<double, kNumOversamplingFactors> nanoseconds {};

        for (int exponent = 0; exponent < kNumOversamplingFactors; ++exponent)
        {
            Reader reader;
            reader.setSampleRate (float (hostRate));
            reader.setTableName (Reader::kTableTag, false);
            reader.setOversamplingExponent (exponent);
            reader.update();
            reader.swapTable();
            const auto grid = reader.grid();

            auto best = std::numeric_limits<double>::max();
            for (int run = 0; run < kRuns; ++run)
            {
                // Each run starts from the same zero memory, so all runs repeat the same chain and
                // their times can be compared.
                auto memory = splat<Lanes<2>> (0.0);
                const auto started = threadCpuSeconds();
                for (const auto& input : inputs)
                    Reader::lookupPair (grid, input, memory);
                best = std::min (best, threadCpuSeconds() - started);
                // The chain's end is used, so no lookup can be left out.
                volatile double end = memory[0] + memory[1];
                (void) end;
            }
            // Seconds for the whole chain become nanoseconds per lookup: a best run of 0.01 s over
            // 1048576 lookups gives about 9.5 ns.
            nanoseconds[size_t (exponent)] = best * 1.0e9 / double (kLookups);
        }
        return nanoseconds;
    }
} // namespace

LookupRecursion measureLookupRecursion (int model, double hostRate)
{
    // Model-index order: Classic, Heavy, Lead, Metal, Pro; Heavy's and Lead's clippers have memory.
    switch (model)
    {
        case 1: return chainNanoseconds<DS1TableReader> (hostRate);
        case 2: return chainNanoseconds<SuperLeadTableReader> (hostRate);
        default: return std::nullopt;
    }
}
} // namespace trakvel::render
