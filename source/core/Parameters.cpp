#include "Parameters.h"

namespace trakvel
{
namespace
{
    juce::String twoDecimals (float v) { return juce::String (v, 2); }
} // namespace

int parameterIndexOf (std::string_view identifier)
{
    for (int i = 0; i < kNumParameters; ++i)
        if (kParameterInfos[size_t (i)].identifier == identifier)
            return i;

    return -1;
}

juce::String parameterText (int index, float v)
{
    switch (index)
    {
        case kOnBypass:
            return v != 0.0f ? "On" : "Off";
        case kInputVol:
        case kDistortion:
        case kTone:
        case kLevel:
            return twoDecimals (v * 10.0f);
        case kDistortionType:
            return juce::String (kModelNames[size_t (modelIndexFor (v))].data());
        case kDryWet:
            return twoDecimals ((1.0f - v) * 100.0f) + "% Dry / " + twoDecimals (v * 100.0f) + "% Wet";
        case kOversampling:
            return juce::String (1 << oversamplingIndexFor (v)) + "x Oversampling";
        default:
            return {};
    }
}
} // namespace trakvel
