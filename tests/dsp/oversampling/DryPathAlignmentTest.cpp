/*
 * Checks that a dry path which stands still while nobody hears it sounds, once heard again, like
 * one that never stopped. The same noise is rendered in place through two new paths, one told that
 * blocks 10 to 19 are unheard and one always heard, and the outputs are compared before, during
 * and after that stretch. Separate cases cover NaN input, mono, a rate that caps the factor, and a
 * factor change during the stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp/oversampling/DryPathAlignment.h"

#include "support/TestSignals.h"
#include "support/OversamplingProbes.h"

namespace trakvel
{
namespace
{
using testing::noise;

constexpr int kBlock = 256;
constexpr int kBlocks = 40;
constexpr int kStopFrom = 10, kStopTo = 20; // blocks that are not heard

struct Case
{
    int exponent;
    float hostRate;
    bool stereo;
    int nonFiniteBlock; // a block whose input holds a NaN, or -1
    bool standsStill;   // the filters stop while unheard (else they keep running)
};

/** Runs left/right through the path in blocks; blocks in [kStopFrom, kStopTo) are unheard when stopping. */
void run (DryPathAlignment& path, std::vector<float>& left, std::vector<float>& right, bool stereo, bool stopping)
{
    for (int block = 0; block < kBlocks; ++block)
    {
        const bool heard = ! stopping || block < kStopFrom || block >= kStopTo;
        path.process (left.data() + block * kBlock, right.data() + block * kBlock, kBlock, stereo, heard);
    }
}

class DryPathResume : public ::testing::TestWithParam<Case>
{
};

TEST_P (DryPathResume, ResumedPathMatchesOneThatNeverStopped)
{
    const auto c = GetParam();
    auto inputLeft = noise (kBlocks * kBlock, 7u, 0.8f), inputRight = noise (kBlocks * kBlock, 11u, 0.5f);
    // Block 5 puts the NaN before the stop and block 15 inside the unheard stretch. For block 15
    // the frame is 15 * 256 + 17 = 3857.
    if (c.nonFiniteBlock >= 0)
        inputLeft[size_t (c.nonFiniteBlock * kBlock + 17)] = std::numeric_limits<float>::quiet_NaN();

    auto render = [&] (bool stopping, std::vector<float>& left, std::vector<float>& right)
    {
        left = inputLeft;
        right = inputRight;
        DryPathAlignment path;
        path.prepare (c.hostRate);
        path.setOversamplingExponent (c.exponent);
        run (path, left, right, c.stereo, stopping);
        return DryPathAlignmentProbe::isRunning (path);
    };
    std::vector<float> alwaysLeft, alwaysRight, resumedLeft, resumedRight;
    render (false, alwaysLeft, alwaysRight);
    // Read after the last block, when 20 heard blocks have followed the stop; by then the path
    // must be running again.
    EXPECT_TRUE (render (true, resumedLeft, resumedRight));

    auto differs = [&] (size_t i)
    {
        // A NaN differs from everything, itself included, so these checks also fail when one
        // reaches the output of a compared frame. In mono the right channel is left out.
        return resumedLeft[i] != alwaysLeft[i] || (c.stereo && resumedRight[i] != alwaysRight[i]);
    };
    for (size_t i = 0; i < size_t (kStopFrom * kBlock); ++i)
        ASSERT_FALSE (differs (i)) << "before the stop, frame " << i;
    for (size_t i = size_t (kStopFrom * kBlock); i < size_t (kStopTo * kBlock); ++i)
    {
        // Standing still means the buffer keeps its input. The frame that holds the NaN is exempt,
        // because it could not compare equal even if untouched.
        if (c.standsStill)
            ASSERT_TRUE (resumedLeft[i] == inputLeft[i] || std::isnan (inputLeft[i])) << "unheard frame " << i << " was processed";
        else
            ASSERT_FALSE (differs (i)) << "running while unheard, frame " << i;
    }

    float peak = 0.0f, worst = 0.0f;
    for (size_t i = size_t (kStopTo * kBlock); i < alwaysLeft.size(); ++i)
    {
        peak = std::max ({ peak, std::abs (alwaysLeft[i]), c.stereo ? std::abs (alwaysRight[i]) : 0.0f });
        worst = std::max (worst, std::abs (resumedLeft[i] - alwaysLeft[i]));
        if (c.stereo)
            worst = std::max (worst, std::abs (resumedRight[i] - alwaysRight[i]));
    }
    // Two silent outputs would agree perfectly, so the comparison counts only if there is a
    // signal.
    ASSERT_GT (peak, 0.1f);
    // A path that stopped may differ by 1e-7 of the peak, less than one float step at 1.0 (2^-23,
    // about 1.19e-7). One that kept running has no reason to differ at all.
    if (c.standsStill)
        EXPECT_LE (worst, 1.0e-7f * peak) << "largest difference " << worst << " at peak " << peak;
    else
        EXPECT_EQ (worst, 0.0f);
}

// The last field follows the factor that really runs. Exponent 3 keeps filtering while unheard at
// 44.1 and 48 kHz, but at 96 kHz it is capped and expected to stand still like exponent 2.
INSTANTIATE_TEST_SUITE_P (EveryFactor, DryPathResume,
                          ::testing::Values (Case { 0, 48000.0f, true, -1, true }, Case { 1, 48000.0f, true, -1, true },
                                             Case { 2, 48000.0f, true, -1, true }, Case { 2, 44100.0f, false, -1, true },
                                             Case { 3, 96000.0f, true, -1, true }, // 8x is capped to 4x at this rate
                                             Case { 2, 48000.0f, true, 15, true }, Case { 2, 48000.0f, false, 5, true },
                                             Case { 3, 48000.0f, true, -1, false }, Case { 3, 44100.0f, false, 15, false }));

TEST (DryPathAlignment, FactorChangeWhileUnheardPrimesOnlyFromWhatCameAfterIt)
{
    auto input = noise (kBlocks * kBlock, 3u, 0.7f);
    auto render = [&] (bool stopping)
    {
        auto left = input, right = input;
        DryPathAlignment path;
        path.prepare (48000.0f);
        path.setOversamplingExponent (1);
        for (int block = 0; block < kBlocks; ++block)
        {
            // Block 19 is the last unheard one, so only 256 frames pass between the change and the
            // return. Both renders change the factor here, which leaves the stop as their only
            // difference.
            if (block == 19)
                path.setOversamplingExponent (2);
            const bool heard = ! stopping || block < kStopFrom || block >= kStopTo;
            path.process (left.data() + block * kBlock, right.data() + block * kBlock, kBlock, false, heard);
        }
        return left;
    };
    const auto always = render (false), resumed = render (true);
    float worst = 0.0f;
    for (size_t i = size_t (kStopTo * kBlock); i < always.size(); ++i)
        worst = std::max (worst, std::abs (resumed[i] - always[i]));
    EXPECT_LE (worst, 1.0e-7f);
}
} // namespace
} // namespace trakvel
