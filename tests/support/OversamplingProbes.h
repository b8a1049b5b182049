#pragma once

#include "dsp/clipper/DiodeStageOS.h"
#include "dsp/oversampling/DryPathAlignment.h"
#include "dsp/oversampling/OversamplingBase2.h"

namespace trakvel
{
/** What an oversampled section keeps about its rate and its reader, read by tests only. */
struct OversamplingBase2Probe
{
    /** The rate inside the section for the requested exponent, from limitExponentToRate. */
    static float runningRate (const OversamplingBase2& section) { return section.runningRate; }
};

struct DiodeStageProbe
{
    /** The result of the last setTableName on the reader (false: it reads a silent stand-by). */
    template <typename Stage>
    static bool isTableValid (const Stage& stage) { return stage.tableValid; }

    template <typename Stage>
    static const auto& reader (const Stage& stage) { return stage.reader; }
};

struct DryPathAlignmentProbe
{
    /** False while the filters stand still; they run again in the next heard block. */
    static bool isRunning (const DryPathAlignment& dry) { return ! dry.stale; }
};
} // namespace trakvel
