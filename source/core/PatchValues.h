#pragma once

#include <optional>

#include <juce_core/juce_core.h>

// Texts of the "Value" elements of a patch document and the small readers for its attribute
// texts. Pure functions of their input; safe on any text.
namespace trakvel::patch
{
/** Fixed-point text with exactly five decimals: |v| x 100000 rounded half up, a point before the
    last five digits, at least one digit before it, "-" in front of negative values. */
juce::String fiveDecimals (float value);

/** The text written for parameter `index` with stored value `value`: "true"/"false" for
    `onBypass`, the whole model index for `distortionType`, the whole oversampling index for
    `oversampling`, five decimals otherwise. A value that is not finite is written as the
    parameter's default, so a saved document never carries one. */
juce::String valueText (int index, float value);

/** "boolean" for `onBypass`, "number" for the others. */
juce::String valueType (int index);

/** Reads a value text for parameter `index` as a stored value: `onBypass` is 1.0 only for
    exactly "true" after trimming; the others are read as a number (leading number, junk after it
    ignored, no number gives 0), `distortionType` times 0.25 and `oversampling` divided by 3 in
    single precision. A result that is not a finite float becomes the parameter's default. */
float decodeValue (int index, const juce::String& text);

/** The framework's text-to-double reading, made safe for exponents with very many digits. */
double readNumber (const juce::String& text);

/** Reads an attribute text as an integer the way the framework does (leading white space, an
    optional "-", then digits), saturating instead of wrapping on very long digit runs. */
int readInteger (const juce::String& text);

struct DecodedValue
{
    int index;
    float value;
};

/** A "Value" element decoded: the parameter named by its first attribute and its text. Empty when
    the element is not a "Value" element or names no parameter. */
std::optional<DecodedValue> decodeValueElement (const juce::XmlElement& element);
} // namespace trakvel::patch
