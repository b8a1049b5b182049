#pragma once

#include "DspBase.h"

namespace trakvel
{
/** An object that transforms one 64-bit sample (or one pair of them) at a time, in place.

    The pair form transforms the first value with the first channel's state and the second with
    the second channel's; both share all settings. */
class ModuleBase : public DspBase
{
public:
    virtual void processSamplePair (double& first, double& second) = 0;
    virtual void processSample (double& value) = 0;
};
} // namespace trakvel
