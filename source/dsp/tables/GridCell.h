#pragma once

#include <cmath>

#include "dsp/lanes/Lanes.h"

namespace trakvel
{
/** floor(p), exactly as std::floor, but without a library call for the positions that table
    lookups meet (|p| below 2^31): truncation towards zero, corrected by one for negative
    non-integers. Other values (huge, infinite, NaN) go to std::floor. */
inline double gridCell (double p)
{
    constexpr double kLimit = 2147483647.0;
    if (! (p > -kLimit && p < kLimit))
        return std::floor (p);
    const double truncated = static_cast<double> (static_cast<int> (p));
    return truncated > p ? truncated - 1.0 : truncated;
}

/** gridCell on both lanes at once, for positions that table lookups meet: answers false (and
    leaves cells untouched) when a lane is not below 2^31 in magnitude, including NaN; the caller
    then takes gridCell lane by lane. Equal to gridCell on each lane where it answers true. */
inline bool gridCellPair (Lanes<2> p, Lanes<2>& cells)
{
    if (! allLanes (magnitudes (p) < splat<Lanes<2>> (2147483647.0)))
        return false;
    const Lanes<2> truncated = widenedPair (truncatedToInt (p));
    cells = truncated - selected (truncated > p, splat<Lanes<2>> (1.0), splat<Lanes<2>> (0.0));
    return true;
}

} // namespace trakvel
