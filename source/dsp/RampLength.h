#pragma once

namespace trakvel
{
/** Length in samples of the product's control ramps (coefficient glides, gain, mix and volume
    ramps) at a sample rate: 1024 below 34050 Hz, 2048 up to 68000 Hz, 4096 up to 136000 Hz and
    8192 from 136000 Hz, each threshold belonging to the upper band. */
constexpr int rampLengthForSampleRate (double sampleRateHz)
{
    if (sampleRateHz < 34050.0)
        return 1024;
    if (sampleRateHz < 68000.0)
        return 2048;
    if (sampleRateHz < 136000.0)
        return 4096;
    return 8192;
}
} // namespace trakvel
