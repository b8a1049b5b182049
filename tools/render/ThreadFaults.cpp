/*
 * Adds up the fault totals kept for the calling thread, so a caller subtracts two readings taken
 * on one thread.
 */
#include "ThreadFaults.h"

#if defined(__linux__)
 #include <sys/resource.h>
#endif

namespace trakvel::render
{
std::optional<long> threadPageFaults()
{
#if defined(__linux__)
    rusage usage {};
    if (getrusage (RUSAGE_THREAD, &usage) != 0)
        return std::nullopt;
    return usage.ru_minflt + usage.ru_majflt;
#else
    return std::nullopt;
#endif
}
} // namespace trakvel::render
