#include <gtest/gtest.h>

#include "core/Parameters.h"

using namespace trakvel;

namespace
{
struct TextCase
{
    int index;
    float value;
    const char* text;
};

const TextCase kTextCases[] {
    { kOnBypass, 1.0f, "On" },
    { kOnBypass, 0.5f, "On" },
    { kOnBypass, 0.0f, "Off" },
    { kInputVol, 0.5f, "5.00" },
    { kInputVol, 1.0f, "10.00" },
    { kInputVol, 0.0f, "0.00" },
    { kDistortion, 0.123f, "1.23" },
    { kTone, 0.5f, "5.00" },
    { kLevel, 0.75f, "7.50" },
    { kDistortionType, 0.0f, "Classic Distortion" },
    { kDistortionType, 0.25f, "Heavy Distortion" },
    { kDistortionType, 0.5f, "Lead Distortion" },
    { kDistortionType, 0.75f, "Metal Distortion" },
    { kDistortionType, 1.0f, "Pro Distortion" },
    { kDistortionType, 0.01f, "Heavy Distortion" },
    { kDistortionType, -0.3f, "Classic Distortion" },
    { kDistortionType, 1.7f, "Pro Distortion" },
    { kDryWet, 1.0f, "0.00% Dry / 100.00% Wet" },
    { kDryWet, 0.25f, "75.00% Dry / 25.00% Wet" },
    { kDryWet, 0.0f, "100.00% Dry / 0.00% Wet" },
    { kOversampling, 0.0f, "1x Oversampling" },
    { kOversampling, 0.33333334f, "2x Oversampling" },
    { kOversampling, 0.6666667f, "4x Oversampling" },
    { kOversampling, 1.0f, "8x Oversampling" },
    { kOversampling, 0.34f, "4x Oversampling" },
    { kOversampling, 3.0f, "8x Oversampling" },
};
} // namespace

TEST (Parameters, DisplayTextsFollowTheValue)
{
    for (const auto& c : kTextCases)
        EXPECT_EQ (parameterText (c.index, c.value), juce::String (c.text)) << "index " << c.index << " value " << c.value;
}

TEST (Parameters, TableHoldsIdentifiersAndDefaultsInIndexOrder)
{
    const std::pair<const char*, float> expected[] { { "onBypass", 1.0f }, { "inputVol", 0.5f }, { "distortionType", 0.0f },
                                                     { "distortion", 0.5f }, { "tone", 0.5f },    { "level", 0.5f },
                                                     { "dryWet", 1.0f },     { "oversampling", 0.0f } };

    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ (kParameterInfos[size_t (i)].identifier, expected[i].first);
        EXPECT_EQ (kParameterInfos[size_t (i)].defaultValue, expected[i].second);
        EXPECT_EQ (parameterIndexOf (expected[i].first), i);
    }

    EXPECT_EQ (parameterIndexOf ("Tone"), -1);
    EXPECT_EQ (parameterIndexOf (""), -1);
}
