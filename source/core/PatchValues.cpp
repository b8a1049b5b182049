#include "PatchValues.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Parameters.h"

namespace trakvel::patch
{
namespace
{
    constexpr double kFiveDecimalsScale = 100000.0;
    constexpr int kFiveDecimalsDigits = 5;
    constexpr int kMaxExponentDigits = 9;
    constexpr juce::int64 kIntegerSaturation = std::numeric_limits<int>::max();

    bool isDigit (char c) { return c >= '0' && c <= '9'; }

    // The framework gathers the digits of an exponent in an int without a bound, which overflows
    // on texts such as "1e99999999999". A run of more than nine significant exponent digits is
    // replaced by nine nines: it still reads as an overflow to infinity or an underflow to zero.
    std::string withBoundedExponents (const std::string& text)
    {
        std::string bounded;
        bounded.reserve (text.size());

        for (size_t i = 0; i < text.size();)
        {
            const auto c = text[i++];
            bounded += c;

            if (c != 'e' && c != 'E')
                continue;

            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                bounded += text[i++];

            const auto start = i;
            while (i < text.size() && isDigit (text[i]))
                ++i;

            auto significant = start;
            while (significant < i && text[significant] == '0')
                ++significant;

            if (i - significant > size_t (kMaxExponentDigits))
                bounded.append (size_t (kMaxExponentDigits), '9');
            else
                bounded.append (text, start, i - start);
        }

        return bounded;
    }

    float defaultOf (int index) { return kParameterInfos[size_t (index)].defaultValue; }
} // namespace

juce::String fiveDecimals (float value)
{
    const auto scaled = std::floor (std::abs (double (value)) * kFiveDecimalsScale + 0.5);

    char digits[64] {};
    std::snprintf (digits, sizeof (digits), "%.0f", scaled);

    std::string text (digits);
    if (text.size() < size_t (kFiveDecimalsDigits + 1))
        text.insert (0, size_t (kFiveDecimalsDigits + 1) - text.size(), '0');

    text.insert (text.size() - size_t (kFiveDecimalsDigits), 1, '.');

    if (value < 0.0f)
        text.insert (0, 1, '-');

    return juce::String (text);
}

juce::String valueText (int index, float value)
{
    if (! isParameterIndex (index))
        return {};

    const auto v = std::isfinite (value) ? value : defaultOf (index);

    switch (index)
    {
        case kOnBypass:
            return v > 0.0f ? "true" : "false";
        case kDistortionType:
            return juce::String (modelIndexFor (v));
        case kOversampling:
            return juce::String (oversamplingIndexFor (v));
        default:
            return fiveDecimals (v);
    }
}

juce::String valueType (int index) { return index == kOnBypass ? "boolean" : "number"; }

double readNumber (const juce::String& text)
{
    const auto bounded = withBoundedExponents (text.toStdString());
    return juce::String::fromUTF8 (bounded.data(), int (bounded.size())).getDoubleValue();
}

int readInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    juce::int64 magnitude = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (magnitude * 10 + juce::int64 (*p - '0'), kIntegerSaturation);

    return int (negative ? -magnitude : magnitude);
}

float decodeValue (int index, const juce::String& text)
{
    if (! isParameterIndex (index))
        return 0.0f;

    if (index == kOnBypass)
        return text.trim() == "true" ? 1.0f : 0.0f;

    const auto number = readNumber (text);

    // Anything a float cannot hold (NaN, infinities, magnitudes beyond the float range) would
    // reach the audio path as NaN or infinity: such a value takes the parameter's default.
    if (! (std::abs (number) <= double (FLT_MAX)))
        return defaultOf (index);

    auto value = float (number);

    if (index == kDistortionType)
        value = modelValue (value);
    else if (index == kOversampling)
        value = oversamplingValue (value);

    return value;
}

std::optional<DecodedValue> decodeValueElement (const juce::XmlElement& element)
{
    if (! element.getTagName().equalsIgnoreCase ("Value"))
        return std::nullopt;

    const auto index = parameterIndexOf (element.getAttributeValue (0).toStdString());

    if (index < 0)
        return std::nullopt;

    return DecodedValue { index, decodeValue (index, element.getAllSubText()) };
}
} // namespace trakvel::patch
