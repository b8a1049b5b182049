#pragma once

#include "DspBase.h"

namespace trakvel
{
/** An object that transforms 64-bit samples one at a time or a pair at a time, the first value
    with the first channel's state and the second with the second channel's; both share all
    settings. Its hot loops know its type and call its own functions, so it has no per-sample
    virtual. */
class ModuleBase : public DspBase
{
};
} // namespace trakvel
