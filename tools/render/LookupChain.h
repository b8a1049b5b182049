#pragma once

#include <array>
#include <optional>

#include "core/Parameters.h"

namespace trakvel::render
{
/** The recursion of a pedal whose clipper has memory (Heavy, Lead): its two-dimensional table
    lookup on two lanes, each lookup's input from the previous one's output, as the stereo loop
    runs it. Nanoseconds of thread CPU time per lookup, best of a few runs, for each oversampling
    exponent at `hostRate` (the table of that running rate); nothing for a pedal whose table has
    no memory (one-dimensional). */
using LookupRecursion = std::optional<std::array<double, kNumOversamplingFactors>>;

LookupRecursion measureLookupRecursion (int model, double hostRate);
} // namespace trakvel::render
