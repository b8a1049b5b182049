#pragma once

#include <cmath>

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
} // namespace trakvel
