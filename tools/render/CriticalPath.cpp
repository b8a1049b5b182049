#include "CriticalPath.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace trakvel::render
{
namespace
{
    constexpr long kIterations = 4'000'000; // 16 operations each
    constexpr int kRuns = 5;

#if defined(__x86_64__)
    #define TRAKVEL_SIXTEEN(instruction) \
        instruction instruction instruction instruction instruction instruction instruction instruction \
        instruction instruction instruction instruction instruction instruction instruction instruction

    /** Nanoseconds per operation of 16 x kIterations dependent adds (or multiplies by one). */
    template <bool multiply>
    double chainNanoseconds()
    {
        auto best = std::numeric_limits<double>::max();
        for (int run = 0; run < kRuns; ++run)
        {
            double x = 1.0;
            const double operand = multiply ? 1.0 : 1.0e-300;
            const auto started = threadCpuSeconds();
            for (long i = 0; i < kIterations; ++i)
            {
                if constexpr (multiply)
                    asm volatile (TRAKVEL_SIXTEEN ("mulsd %1, %0\n\t") : "+x"(x) : "x"(operand));
                else
                    asm volatile (TRAKVEL_SIXTEEN ("addsd %1, %0\n\t") : "+x"(x) : "x"(operand));
            }
            best = std::min (best, threadCpuSeconds() - started);
        }
        return best * 1.0e9 / (16.0 * double (kIterations));
    }
    #undef TRAKVEL_SIXTEEN
#else
    template <bool multiply>
    double chainNanoseconds()
    {
        // A portable chain; volatile keeps every operation and its order.
        auto best = std::numeric_limits<double>::max();
        for (int run = 0; run < kRuns; ++run)
        {
            volatile double operand = multiply ? 1.0 : 1.0e-300;
            double x = 1.0;
            const auto started = threadCpuSeconds();
            for (long i = 0; i < 16 * kIterations; ++i)
                x = multiply ? x * operand : x + operand;
            best = std::min (best, threadCpuSeconds() - started);
            operand = x;
        }
        return best * 1.0e9 / (16.0 * double (kIterations));
    }
#endif
} // namespace

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return double (now.tv_sec) + 1.0e-9 * double (now.tv_nsec);
}

CriticalPath CriticalPath::measure()
{
    return { chainNanoseconds<false>(), chainNanoseconds<true>() };
}
} // namespace trakvel::render
