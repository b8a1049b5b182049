#include "WideSteps.h"

#include <cstdlib>

// Whether the processor has an instruction-set feature (a string literal, as GCC's and Clang's
// __builtin_cpu_supports take it); false where that built-in does not exist.
#if defined(__x86_64__) && defined(__GNUC__)
    #define TRAKVEL_CPU_HAS(feature) (__builtin_cpu_init(), __builtin_cpu_supports (feature) != 0)
#else
    #define TRAKVEL_CPU_HAS(feature) false
#endif

namespace trakvel
{
namespace
{
    bool detectWideSteps() { return std::getenv ("TRAKVEL_PAIR_STEPS") == nullptr && TRAKVEL_CPU_HAS ("avx"); }

    bool detectEightLaneSteps()
    {
        return useWideSteps() && std::getenv ("TRAKVEL_FOUR_LANE_STEPS") == nullptr && TRAKVEL_CPU_HAS ("avx512f");
    }

    bool detectAvx512StagesLoop() { return useEightLaneSteps() && TRAKVEL_CPU_HAS ("avx512vl"); }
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
