#pragma once

#include "DspBase.h"

namespace trakvel
{
/** An object that processes whole blocks of 32-bit float samples in place.

    Stereo processes both buffers sample by sample in step, with separate state per channel and
    shared settings; mono processes one buffer with the first channel's state. */
class FxModuleBase : public DspBase
{
public:
    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual void processMono (float* samples, int numSamples) = 0;
};
} // namespace trakvel
