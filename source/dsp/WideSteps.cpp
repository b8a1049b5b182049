#include "WideSteps.h"

#include <cstdlib>

namespace trakvel
{
namespace
{
    bool detectWideSteps()
    {
        if (std::getenv ("TRAKVEL_PAIR_STEPS") != nullptr)
            return false;
#if defined(__x86_64__) && defined(__GNUC__)
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx");
#else
        return false;
#endif
    }

    bool detectEightLaneSteps()
    {
        if (! useWideSteps() || std::getenv ("TRAKVEL_FOUR_LANE_STEPS") != nullptr)
            return false;
#if defined(__x86_64__) && defined(__GNUC__)
        return __builtin_cpu_supports ("avx512f") != 0;
#else
        return false;
#endif
    }

    bool detectAvx512StagesLoop()
    {
        if (! useEightLaneSteps())
            return false;
#if defined(__x86_64__) && defined(__GNUC__)
        return __builtin_cpu_supports ("avx512vl") != 0;
#else
        return false;
#endif
    }
} // namespace

bool useWideSteps()
{
    static const bool wide = detectWideSteps();
    return wide;
}

bool useEightLaneSteps()
{
    static const bool eight = detectEightLaneSteps();
    return eight;
}

bool useAvx512StagesLoop()
{
    static const bool avx512 = detectAvx512StagesLoop();
    return avx512;
}
} // namespace trakvel
