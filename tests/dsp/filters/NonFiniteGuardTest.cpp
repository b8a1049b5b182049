/*
 * Checks two helpers for float blocks: one must report a single infinity or NaN wherever it sits,
 * the other must zero both channels and reset their owner when either channel holds one. The good
 * samples include signed zeros, subnormals and the largest floats, so a helper that rejects
 * extreme but finite values fails as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "dsp/filters/NonFiniteGuard.h"

namespace trakvel
{
namespace
{
// Copies the bits rather than converting the number, so a NaN can be given an exact pattern:
// 0x7f800001 is infinity's pattern plus one.
float fromBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

TEST (NonFiniteGuard, FindsEveryKindOfNonFiniteSampleAtAnyPlace)
{
    using limits = std::numeric_limits<float>;
    const float finite[] = { 0.0f, -0.0f, limits::max(), -limits::max(), limits::denorm_min(), limits::min(), 1.0f };
    const float notFinite[] = { limits::infinity(), -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN(),
                                limits::signaling_NaN(), fromBits (0x7f800001u), fromBits (0xffffffffu) };

    // Lengths around the widths a vectorised loop takes, the bad sample at the first, a middle and
    // the last place.
    for (const int length : { 1, 7, 8, 9, 33, 512 })
    {
        std::vector<float> block (static_cast<std::size_t> (length));
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = finite[i % std::size (finite)];
        EXPECT_TRUE (allFinite (block.data(), length)) << length;

        for (const int place : { 0, length / 2, length - 1 })
            for (const float bad : notFinite)
            {
                // A new copy each time, so that one bad sample is all the helper has to find.
                auto withBad = block;
                withBad[static_cast<std::size_t> (place)] = bad;
                EXPECT_FALSE (allFinite (withBad.data(), length)) << "length " << length << ", place " << place << ", " << bad;
            }
    }
    EXPECT_TRUE (allFinite (nullptr, 0));
}

TEST (NonFiniteGuard, SilencesAndClearsOnlyAFailingBlock)
{
    struct Cleared
    {
        int count = 0;
        void clearState() { ++count; }
    } object;

    float left[] = { 0.5f, -0.25f, 1.0f };
    float right[] = { 0.1f, 0.2f, 0.3f };
    EXPECT_FALSE (silenceIfNotFinite (object, left, right, 3));
    EXPECT_EQ (object.count, 0);
    EXPECT_EQ (left[2], 1.0f);

    // Only the right channel fails, yet the finite left one has to be silenced with it, and the
    // state cleared once for the pair.
    right[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (silenceIfNotFinite (object, left, right, 3));
    EXPECT_EQ (object.count, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << i;
}
} // namespace trakvel
