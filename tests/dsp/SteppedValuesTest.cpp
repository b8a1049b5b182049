#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/SteppedValues.h"

namespace trakvel
{
namespace
{
TEST (SteppedValues, EveryModelIndexSurvivesTheRoundTrip)
{
    for (int m = 0; m < kNumModels; ++m)
    {
        EXPECT_EQ (modelValue (float (m)), float (m) * 0.25f) << m;
        EXPECT_EQ (modelIndexFor (modelValue (float (m))), m) << m;
    }
}

// The pedal models used to decode their oversampling value as floor(3 v) in double precision, the
// parameters as ceil(3 v) in single precision. The models only ever receive oversamplingValue(k),
// and for each of those both decodes agree, so sharing the single-precision one changes nothing.
TEST (SteppedValues, EveryOversamplingIndexSurvivesTheRoundTripInBothPrecisions)
{
    const float expectedValues[kNumOversamplingFactors] { 0.0f, 0.33333334f, 0.6666667f, 1.0f };

    for (int k = 0; k < kNumOversamplingFactors; ++k)
    {
        const auto value = oversamplingValue (float (k));
        EXPECT_EQ (value, expectedValues[k]) << k;
        EXPECT_EQ (oversamplingIndexFor (value), k) << k;
        EXPECT_EQ (int (std::floor (double (value) * 3.0)), k) << k;
    }
}

TEST (SteppedValues, SelectedIndicesStayInsideTheModelsAndFactors)
{
    struct Case
    {
        float value;
        int model;
        int oversampling;
    };

    const Case cases[] {
        { 0.0f, 0, 0 },        { 0.25f, 1, 1 },       { 0.33333334f, 2, 1 }, { 0.5f, 2, 2 },
        { 0.6666667f, 3, 2 },  { 0.75f, 3, 3 },       { 1.0f, 4, 3 },        { -1.0f, 0, 0 },
        { 2.0f, 4, 3 },        { std::numeric_limits<float>::quiet_NaN(), 0, 0 },
        { std::numeric_limits<float>::infinity(), 4, 3 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (modelIndexFor (c.value), c.model) << c.value;
        EXPECT_EQ (oversamplingIndexFor (c.value), c.oversampling) << c.value;
    }
}
} // namespace
} // namespace trakvel
