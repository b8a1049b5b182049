#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "dsp/filters/FxSZBase.h"

#include "support/TestSignals.h"
#include "support/FilterProbes.h"

namespace trakvel
{
namespace
{
using testing::noise;

/** First-order RC lowpass: 1 / (1 + RC s). */
void designLowpass (FxSZBase1& stage, double rc)
{
    const double denominator[] = { 1.0, rc };
    const double numerator[] = { 1.0, 0.0 };
    stage.setAnalogCoefficients (denominator, numerator);
}

/** A third-order band-shaping design with every coefficient in use. */
void designThirdOrder (FxSZBase3& stage, double scale)
{
    const double denominator[] = { 1.0, 2.0e-3 * scale, 1.5e-6, 3.0e-10 };
    const double numerator[] = { 0.5, 1.0e-3, 2.0e-7 * scale, 1.0e-11 };
    stage.setAnalogCoefficients (denominator, numerator);
}
} // namespace

TEST (FxSZBase, FirstOrderDesignMatchesHandComputedCoefficients)
{
    struct Case
    {
        float sampleRate;
        double rc;
    };
    const Case cases[] = { { 44100.0f, 1.0e-4 }, { 48000.0f, 4.7e-5 }, { 96000.0f, 2.2e-3 } };
    for (const auto& c : cases)
    {
        FxSZBase1 stage;
        stage.setSampleRate (c.sampleRate);
        designLowpass (stage, c.rc);

        const double twoFsRc = 2.0 * static_cast<double> (c.sampleRate) * c.rc;
        const double a0 = 1.0 + twoFsRc;
        EXPECT_DOUBLE_EQ (FilterStageProbe::rawA0 (stage), a0);
        const auto& target = FilterStageProbe::targetCoefficients (stage);
        EXPECT_DOUBLE_EQ (target[0], (1.0 - twoFsRc) / a0);
        EXPECT_DOUBLE_EQ (target[1], 1.0 / a0);
        EXPECT_DOUBLE_EQ (target[2], 1.0 / a0);

        std::vector<float> dc (20000, 1.0f);
        stage.processMono (dc.data(), static_cast<int> (dc.size()));
        EXPECT_EQ (dc.back(), 1.0f) << "DC gain of the lowpass at " << c.sampleRate;
    }
}

TEST (FxSZBase, OutputsSilenceBeforeTheFirstDesign)
{
    FxSZBase3 stage;
    auto samples = noise (256, 1);
    stage.processMono (samples.data(), 256);
    for (float s : samples)
        EXPECT_EQ (s, 0.0f);
}

TEST (FxSZBase, FirstDesignAppliesAtOnceSecondGlidesOverRampLength)
{
    FxSZBase3 stage;
    stage.setSampleRate (44100.0f);
    const int rampLength = FilterStageProbe::rampLength (stage);
    ASSERT_EQ (rampLength, 2048);

    designThirdOrder (stage, 1.0);
    const auto first = FilterStageProbe::targetCoefficients (stage);
    EXPECT_EQ (FilterStageProbe::currentCoefficients (stage), first);

    std::vector<float> block (static_cast<std::size_t> (rampLength), 0.0f);
    stage.processMono (block.data(), rampLength);
    EXPECT_EQ (FilterStageProbe::currentCoefficients (stage), first);

    designThirdOrder (stage, 3.0);
    const auto second = FilterStageProbe::targetCoefficients (stage);
    EXPECT_EQ (FilterStageProbe::currentCoefficients (stage), first) << "a later design waits for the next block";

    for (int k : { 1, 100, 1000 })
    {
        FxSZBase3 copy = stage;
        copy.processMono (block.data(), k);
        for (std::size_t i = 0; i < first.size(); ++i)
        {
            const double expected = first[i] + k * (second[i] - first[i]) / rampLength;
            EXPECT_NEAR (FilterStageProbe::currentCoefficients (copy)[i], expected, 1e-12 * (std::abs (first[i]) + std::abs (second[i])))
                << "coefficient " << i << " after " << k << " samples";
        }
    }

    stage.processMono (block.data(), rampLength - 1);
    EXPECT_NE (FilterStageProbe::currentCoefficients (stage), second);
    stage.processMono (block.data(), 1);
    EXPECT_EQ (FilterStageProbe::currentCoefficients (stage), second) << "the ramp ends exactly on the target";
}

TEST (FxSZBase, DesignMidRampRestartsFromThePartlyMovedCoefficients)
{
    FxSZBase3 stage;
    designThirdOrder (stage, 1.0);
    std::vector<float> block (4096, 0.0f);
    stage.processMono (block.data(), 2048);

    designThirdOrder (stage, 3.0);
    stage.processMono (block.data(), 1024);
    const auto halfway = FilterStageProbe::currentCoefficients (stage);

    designThirdOrder (stage, 0.5);
    const auto third = FilterStageProbe::targetCoefficients (stage);
    stage.processMono (block.data(), 0);
    stage.processMono (block.data(), 1024);
    for (std::size_t i = 0; i < third.size(); ++i)
        EXPECT_NEAR (FilterStageProbe::currentCoefficients (stage)[i], halfway[i] + 0.5 * (third[i] - halfway[i]),
                     1e-12 * (std::abs (halfway[i]) + std::abs (third[i])))
            << i;
    stage.processMono (block.data(), 1024);
    EXPECT_EQ (FilterStageProbe::currentCoefficients (stage), third) << "a restarted ramp lasts a full ramp length";
}

TEST (FxSZBase, RampLengthFollowsSampleRateThresholds)
{
    FxSZBase2 fresh;
    EXPECT_EQ (FilterStageProbe::rampLength (fresh), 2048);
    EXPECT_EQ (FilterStageProbe::inverseRampLength (fresh), 0.00048828125);

    struct Case
    {
        float sampleRate;
        int rampLength;
    };
    const Case cases[] = { { 22050.0f, 1024 }, { 33999.0f, 1024 }, { 34050.0f, 2048 }, { 67999.0f, 2048 },  { 68000.0f, 4096 },
                           { 96000.0f, 4096 }, { 135999.0f, 4096 }, { 136000.0f, 8192 }, { 192000.0f, 8192 } };
    for (const auto& c : cases)
    {
        FxSZBase2 stage;
        stage.setSampleRate (c.sampleRate);
        EXPECT_EQ (FilterStageProbe::rampLength (stage), c.rampLength) << c.sampleRate;
        EXPECT_EQ (FilterStageProbe::inverseRampLength (stage), 1.0 / c.rampLength) << c.sampleRate;
    }
}

TEST (FxSZBase, FlushQuantisesOutputToMultiplesOfTwoToMinus119)
{
    // Denominator 1 and numerator 1 (order 1, s terms zero): the first output from rest is b0 x = x.
    const double unit = std::ldexp (1.0, -119);
    struct Case
    {
        float input;
        double expected;
    };
    const Case cases[] = { { 1.0e-37f, 0.0 },
                           { -1.0e-37f, 0.0 },
                           { 3.0e-36f, std::nearbyint (3.0e-36f / unit) * unit },
                           { 1.0e-30f, std::nearbyint (1.0e-30f / unit) * unit },
                           { 0.25f, 0.25 } };
    for (const auto& c : cases)
    {
        FxSZBase1 stage;
        const double denominator[] = { 1.0, 0.0 };
        const double numerator[] = { 1.0, 0.0 };
        stage.setAnalogCoefficients (denominator, numerator);
        float sample = c.input;
        stage.processMono (&sample, 1);
        EXPECT_EQ (sample, static_cast<float> (c.expected)) << c.input;
    }
}

TEST (FxSZBase, StereoFirstChannelEqualsMonoAndChannelsStayIndependent)
{
    FxSZBase3 mono, stereo, otherRight;
    for (auto* stage : { &mono, &stereo, &otherRight })
    {
        stage->setSampleRate (48000.0f);
        designThirdOrder (*stage, 1.0);
    }
    auto reference = noise (3000, 7);
    auto left = reference;
    auto right = noise (3000, 8);
    auto left2 = reference;
    auto right2 = noise (3000, 9);

    // A second design mid-way makes the glide part of the comparison.
    mono.processMono (reference.data(), 1000);
    stereo.processStereo (left.data(), right.data(), 1000);
    otherRight.processStereo (left2.data(), right2.data(), 1000);
    for (auto* stage : { &mono, &stereo, &otherRight })
        designThirdOrder (*stage, 2.0);
    mono.processMono (reference.data() + 1000, 2000);
    stereo.processStereo (left.data() + 1000, right.data() + 1000, 2000);
    otherRight.processStereo (left2.data() + 1000, right2.data() + 1000, 2000);

    EXPECT_EQ (left, reference);
    EXPECT_EQ (left2, reference);
}

TEST (FxSZBase, ClearStateKeepsCoefficientsAndDropsHistory)
{
    FxSZBase2 stage;
    const double denominator[] = { 1.0, 1.0e-4, 1.0e-8 };
    const double numerator[] = { 1.0, 0.0, 0.0 };
    stage.setAnalogCoefficients (denominator, numerator);
    auto first = noise (64, 3);
    auto input = first;
    stage.processMono (first.data(), 64);

    stage.clearState();
    auto second = input;
    stage.processMono (second.data(), 64);
    EXPECT_EQ (first, second);
}
} // namespace trakvel
