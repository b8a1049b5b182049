#pragma once

#include "dsp/filters/FxSZBase.h"

namespace trakvel
{
/** A filter stage's glide and design, read by tests only. */
struct FilterStageProbe
{
    template <int N>
    static int rampLength (const FxSZBaseOrder<N>& stage) { return stage.rampLength; }

    template <int N>
    static double inverseRampLength (const FxSZBaseOrder<N>& stage) { return stage.inverseRampLength; }

    /** a0 of the last design, before the coefficients were divided by it. */
    template <int N>
    static double rawA0 (const FxSZBaseOrder<N>& stage) { return stage.rawA0; }

    template <int N>
    static const auto& targetCoefficients (const FxSZBaseOrder<N>& stage) { return stage.target; }

    template <int N>
    static const auto& currentCoefficients (const FxSZBaseOrder<N>& stage) { return stage.current; }
};
} // namespace trakvel
