#pragma once

#include <optional>

namespace trakvel::render
{
/** Page faults (minor and major) that the calling thread has taken so far, where the system counts
    them per thread (Linux: getrusage with RUSAGE_THREAD); nothing elsewhere. */
std::optional<long> threadPageFaults();
} // namespace trakvel::render
