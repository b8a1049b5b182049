#include <gtest/gtest.h>

#include <cmath>

#include "core/Parameters.h"
#include "core/PatchValues.h"

using namespace trakvel;

TEST (PatchValues, FiveDecimalTextsRoundHalfUpWithAPointBeforeTheLastFiveDigits)
{
    struct Case
    {
        float value;
        const char* text;
    };

    const Case cases[] {
        { 0.5f, "0.50000" },       { 1.0f, "1.00000" },        { 0.0f, "0.00000" },
        { -0.0f, "0.00000" },      { 0.25f, "0.25000" },       { 0.001f, "0.00100" },
        { 0.015625f, "0.01563" },  { -0.015625f, "-0.01563" }, { 0.000004f, "0.00000" },   { -0.75f, "-0.75000" },
        { 12.5f, "12.50000" },     { 0.123456f, "0.12346" },   { 1.0e30f, "1000000015047466219876688855040.00000" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::fiveDecimals (c.value), c.text) << c.value;
}

TEST (PatchValues, ValueTextsFollowThePropertyType)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
    };

    const Case cases[] {
        { kOnBypass, 1.0f, "true" },           { kOnBypass, 0.5f, "true" },
        { kOnBypass, 0.0f, "false" },          { kOnBypass, -1.0f, "false" },
        { kInputVol, 0.5f, "0.50000" },        { kDryWet, 0.3f, "0.30000" },
        { kDistortionType, 0.0f, "0" },        { kDistortionType, 0.25f, "1" },
        { kDistortionType, 0.75f, "3" },       { kDistortionType, 1.0f, "4" },
        { kDistortionType, 0.3f, "2" },        { kOversampling, 0.0f, "0" },
        { kOversampling, 0.33333334f, "1" },   { kOversampling, 0.6666667f, "2" },
        { kOversampling, 1.0f, "3" },          { kOversampling, 0.1f, "1" },
        { kTone, NAN, "0.50000" },             { kDryWet, INFINITY, "1.00000" },
        { kOnBypass, NAN, "true" },            { kDistortionType, -INFINITY, "0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::valueText (c.index, c.value), c.text) << c.index << " " << c.value;

    EXPECT_EQ (patch::valueType (kOnBypass), "boolean");
    EXPECT_EQ (patch::valueType (kOversampling), "number");
}

TEST (PatchValues, ValueTextsDecodeToStoredValues)
{
    struct Case
    {
        int index;
        const char* text;
        float value;
    };

    const Case cases[] {
        { kOnBypass, "true", 1.0f },              { kOnBypass, " true ", 1.0f },
        { kOnBypass, "\ttrue\n", 1.0f },          { kOnBypass, "TRUE", 0.0f },
        { kOnBypass, "false", 0.0f },             { kOnBypass, "1", 0.0f },
        { kOnBypass, "", 0.0f },                  { kDistortionType, "3", 0.75f },
        { kDistortionType, "4", 1.0f },           { kDistortionType, "0", 0.0f },
        { kOversampling, "2", 0.6666667f },       { kOversampling, "1", 0.33333334f },
        { kOversampling, "3", 1.0f },             { kInputVol, "0.50000", 0.5f },
        { kInputVol, " 0.25", 0.25f },            { kTone, "0.7abc", 0.7f },
        { kTone, "abc", 0.0f },                   { kTone, "", 0.0f },
        { kLevel, "5", 5.0f },                    { kLevel, "-2.5", -2.5f },
        { kDryWet, "1e-99999999999", 0.0f },      { kDryWet, "1e-50", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::decodeValue (c.index, c.text), c.value) << c.index << " '" << c.text << "'";
}

TEST (PatchValues, TextsThatAreNotFiniteFloatsDecodeToTheDefault)
{
    struct Case
    {
        int index;
        const char* text;
    };

    const Case cases[] {
        { kInputVol, "nan" },   { kDistortion, "NaN" },          { kTone, "inf" },
        { kLevel, "-inf" },     { kDryWet, "1e400" },            { kDryWet, "-1e400" },
        { kInputVol, "1e39" },  { kDistortionType, "1e99999999999" }, { kOversampling, "-9e999999999999999999" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::decodeValue (c.index, c.text), kParameterInfos[size_t (c.index)].defaultValue) << c.text;
}

TEST (PatchValues, IntegerTextsReadLikeTheFrameworkAndSaturate)
{
    struct Case
    {
        const char* text;
        int value;
    };

    const Case cases[] {
        { "0", 0 },   { "3", 3 },     { " 11", 11 },   { "1x", 1 },   { "-1", -1 },
        { "", 0 },    { "abc", 0 },   { "1.9", 1 },    { "99999999999999999999", 2147483647 },
        { "-2147483648", -2147483647 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::readInteger (c.text), c.value) << c.text;
}

TEST (PatchValues, ValueElementsNameTheirParameterByTheFirstAttribute)
{
    struct Case
    {
        const char* xml;
        int index; // -1: skipped
        float value;
    };

    const Case cases[] {
        { R"(<Value property="tone" type="number">0.25000</Value>)", kTone, 0.25f },
        { R"(<value property="tone">0.25</value>)", kTone, 0.25f },
        { R"(<Value type="number" property="tone">0.25</Value>)", -1, 0.0f },
        { R"(<Value property="Tone" type="number">0.25</Value>)", -1, 0.0f },
        { R"(<Value property="volume" type="number">0.25</Value>)", -1, 0.0f },
        { R"(<Channel property="tone">0.25</Channel>)", -1, 0.0f },
        { R"(<Value property="oversampling"/>)", kOversampling, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto element = juce::parseXML (c.xml);
        ASSERT_NE (element, nullptr) << c.xml;
        const auto decoded = patch::decodeValueElement (*element);

        if (c.index < 0)
        {
            EXPECT_FALSE (decoded.has_value()) << c.xml;
            continue;
        }

        ASSERT_TRUE (decoded.has_value()) << c.xml;
        EXPECT_EQ (decoded->index, c.index) << c.xml;
        EXPECT_EQ (decoded->value, c.value) << c.xml;
    }
}
