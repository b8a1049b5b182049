#include "KnobLaws.h"

#include <cmath>

#include "dsp/lanes/PortableMath.h"

namespace trakvel
{
namespace
{
// The single-precision constant nearest 1/80: the taper's scale.
constexpr float kTaperScale = 0.0125f;
constexpr float kTaperBase = 81.0f;
constexpr float kToneTaperSteps = 10.0f;
} // namespace

float logTaper (float x)
{
    return (portable::pow (kTaperBase, x) - 1.0f) * kTaperScale;
}

float reverseLogTaper (float x)
{
    return 1.0f - (portable::pow (kTaperBase, 1.0f - x) - 1.0f) * kTaperScale;
}

float toneTaper (float knob)
{
    float a = kToneTaperSteps * knob;
    if (! (a >= 0.0f)) // also catches NaN
        a = 0.0f;
    if (a > kToneTaperSteps)
        a = kToneTaperSteps;

    const int i = static_cast<int> (std::floor (a));
    const float f = a - static_cast<float> (i);
    const auto index = static_cast<std::size_t> (i);
    return (1.0f - f) * toneTaperTable[index] + f * toneTaperTable[index + 1];
}
} // namespace trakvel
