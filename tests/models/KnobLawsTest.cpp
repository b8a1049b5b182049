#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "models/KnobLaws.h"

namespace trakvel
{
TEST (KnobLaws, TapersHitTheirStatedPoints)
{
    struct Case
    {
        const char* law;
        std::function<float (float)> taper;
        float knob;
        float expected;
        float tolerance;
    };

    const Case cases[] = {
        { "logTaper", logTaper, 0.0f, 0.0f, 0.0f },
        { "logTaper", logTaper, 0.5f, 0.1f, 0.0f },
        { "logTaper", logTaper, 1.0f, 1.0f, 0.0f },
        { "reverseLogTaper", reverseLogTaper, 0.0f, 0.0f, 0.0f },
        { "reverseLogTaper", reverseLogTaper, 0.5f, 0.9f, 0.0f },
        { "reverseLogTaper", reverseLogTaper, 1.0f, 1.0f, 0.0f },
        { "toneTaper", toneTaper, 0.0f, 0.0f, 0.0f },
        { "toneTaper", toneTaper, 0.15f, 0.05f, 1e-8f },
        { "toneTaper", toneTaper, 0.5f, 0.5f, 0.0f },
        { "toneTaper", toneTaper, 0.8f, 0.9333333f, 1e-6f },
        { "toneTaper", toneTaper, 1.0f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.taper (c.knob), c.expected, c.tolerance) << c.law << " at " << c.knob;
}

TEST (KnobLaws, TapersUseTheCorrectlyRoundedPowerOf81OnEveryPlatform)
{
    // Knob positions where a platform's powf (glibc's among them) is one ulp off 81^x; the tapers
    // must use the correctly rounded power (given here), the same bits everywhere.
    const auto audio = [] (float power) { return (power - 1.0f) * 0.0125f; };
    const auto reverse = [] (float power) { return 1.0f - (power - 1.0f) * 0.0125f; };

    struct Case
    {
        const char* law;
        std::function<float (float)> taper;
        float knob;
        float expected;
    };

    const Case cases[] = {
        { "logTaper", logTaper, 0x1.619ea8p-17f, audio (0x1.000308p+0f) },
        { "logTaper", logTaper, 0x1.02d0aep-2f, audio (0x1.84aad2p+1f) },
        { "logTaper", logTaper, 0x1.2928ap-2f, audio (0x1.ca2f6p+1f) },
        { "reverseLogTaper", reverseLogTaper, 0x1.950002p-17f, reverse (0x1.43fb96p+6f) },
        { "reverseLogTaper", reverseLogTaper, 0x1.0195bap-2f, reverse (0x1.ad1262p+4f) },
        { "reverseLogTaper", reverseLogTaper, 0x1.454fcp-2f, reverse (0x1.40d9fap+4f) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.taper (c.knob), c.expected) << c.law << " at " << c.knob;
}

TEST (KnobLaws, DistortionHalfWayGivesTheFloatTenthOfTheClassicPot)
{
    // The single-precision taper widened before scaling: 1e6 x 0.1f.
    EXPECT_DOUBLE_EQ (1000000.0 * static_cast<double> (logTaper (0.5f)), 100000.00149011612);
}

TEST (KnobLaws, ToneTaperIsSymmetricAboutTheMiddle)
{
    for (int i = 0; i <= 10; ++i)
    {
        const float knob = static_cast<float> (i) / 10.0f;
        EXPECT_NEAR (toneTaper (knob) + toneTaper (1.0f - knob), 1.0f, 1e-6f) << "knob " << knob;
    }
}

TEST (KnobLaws, ToneTaperReadsOutOfRangeKnobsAsTheEndsOfTheTravel)
{
    EXPECT_EQ (toneTaper (-0.5f), 0.0f);
    EXPECT_EQ (toneTaper (1.5f), 1.0f);
    EXPECT_EQ (toneTaper (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}
} // namespace trakvel
