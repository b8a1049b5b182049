#pragma once

#include "core/ProcessingPath.h"

namespace trakvel
{
/** The audio thread's view of the processing path, read by tests between blocks. */
struct ProcessingPathProbe
{
    static int rampLength (const ProcessingPath& path) { return path.rampLength; }
    static int currentModel (const ProcessingPath& path) { return path.currentModel; }
    static int targetModel (const ProcessingPath& path) { return path.targetModel; }
    static bool isCrossFading (const ProcessingPath& path) { return path.crossFadeActive; }
    static int oversamplingIndex (const ProcessingPath& path) { return path.oversamplingIndex; }
    static float wetFraction (const ProcessingPath& path) { return path.mixCurrent; }
};
} // namespace trakvel
