#pragma once

#include <array>
#include <cstddef>

#include <gtest/gtest.h>

namespace trakvel::testing
{
using Quad = std::array<double, 4>;

/** Calls check (quad) for every choice of four of `values` (repeats allowed), so that each lane
    meets every value beside every other; stops at the first fatal failure. */
template <std::size_t N, typename Check>
void forEveryQuad (const double (&values)[N], Check check)
{
    for (double a : values)
        for (double b : values)
            for (double c : values)
                for (double d : values)
                {
                    check (Quad { a, b, c, d });
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
}
} // namespace trakvel::testing
