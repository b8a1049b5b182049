#include "InstructionSet.h"

#include <algorithm>
#include <atomic>

// Whether the processor has an instruction-set feature (a string literal, as GCC's and Clang's
// __builtin_cpu_supports take it).
#define TRAKVEL_CPU_HAS(feature) (__builtin_cpu_init(), __builtin_cpu_supports (feature) != 0)

namespace trakvel
{
namespace
{
    InstructionSet detect()
    {
        if (! TRAKVEL_CPU_HAS ("avx"))
            return InstructionSet::sse2;
        if (! TRAKVEL_CPU_HAS ("avx512f"))
            return InstructionSet::avx;
        if (! TRAKVEL_CPU_HAS ("avx512vl"))
            return InstructionSet::avx512f;
        return InstructionSet::avx512vl;
    }

    // Written by a test's thread (setInstructionSetCeiling), read by whichever thread processes
    // audio, at the start of each block (instructionSet): relaxed both ways, since the value
    // publishes no other data and every level gives the same bits at any block boundary.
    std::atomic<InstructionSet> ceiling { InstructionSet::avx512vl };
    static_assert (std::atomic<InstructionSet>::is_always_lock_free);
} // namespace

InstructionSet detectedInstructionSet()
{
    static const InstructionSet detected = detect();
    return detected;
}

InstructionSet instructionSet() { return std::min (detectedInstructionSet(), ceiling.load (std::memory_order_relaxed)); }

InstructionSet setInstructionSetCeiling (InstructionSet newCeiling) { return ceiling.exchange (newCeiling, std::memory_order_relaxed); }
} // namespace trakvel
