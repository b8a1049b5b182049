#include "BankParameter.h"

#include <cmath>

#include "Parameters.h"

namespace trakvel
{
namespace
{
    juce::String identifierOf (int index) { return juce::String (kParameterInfos[size_t (index)].identifier.data()); }

    juce::String cut (const juce::String& text, int maximumStringLength)
    {
        return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
    }
} // namespace

BankParameter::BankParameter (ParameterStore& s, int i)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { identifierOf (i), 1 }, identifierOf (i)), store (s), index (i)
{
}

float BankParameter::getValue() const { return store.getParameter (index); }

void BankParameter::setValue (float newValue) { store.setParameter (index, newValue); }

float BankParameter::getDefaultValue() const { return kParameterInfos[size_t (index)].defaultValue; }

juce::String BankParameter::getText (float value, int maximumStringLength) const
{
    return cut (parameterText (index, value), maximumStringLength);
}

// Hosts that let the user type a value send the display text back; read it the way it was written.
float BankParameter::getValueForText (const juce::String& text) const
{
    const auto trimmed = text.trim();

    switch (index)
    {
        case kOnBypass:
            return trimmed.equalsIgnoreCase ("Off") || trimmed == "0" ? 0.0f : 1.0f;
        case kDistortionType:
            for (int k = 0; k < kNumModels; ++k)
                if (trimmed.startsWithIgnoreCase (juce::String (kModelNames[size_t (k)].data()).upToFirstOccurrenceOf (" ", false, false)))
                    return modelValue (float (k));
            return juce::jlimit (0.0f, 1.0f, modelValue (std::round (trimmed.getFloatValue())));
        case kDryWet:
            if (trimmed.contains ("/"))
                return trimmed.fromFirstOccurrenceOf ("/", false, false).getFloatValue() / 100.0f;
            return trimmed.getFloatValue() / 100.0f;
        case kOversampling:
        {
            const auto factor = juce::jmax (1, trimmed.getIntValue());
            const auto k = juce::jlimit (0, kNumOversamplingFactors - 1, int (std::round (std::log2 (float (factor)))));
            return oversamplingValue (float (k));
        }
        default:
            return trimmed.getFloatValue() / 10.0f;
    }
}
} // namespace trakvel
