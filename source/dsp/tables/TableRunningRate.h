#pragma once

#include "dsp/oversampling/OversamplingCoefficients.h"

namespace trakvel
{
/** Running rate for which a table reader loads its table: the host rate times 2^e, the factor
    capped at 4 above 68100 Hz and at 2 above 136200 Hz, in single precision. */
inline float tableRunningRate (int exponent, float sampleRate)
{
    int factor = oversamplingFactorForExponent (exponent);
    if (sampleRate > 68100.0f && factor > 4)
        factor = 4;
    if (sampleRate > 136200.0f && factor > 2)
        factor = 2;
    return static_cast<float> (factor) * sampleRate;
}
} // namespace trakvel
