#pragma once

#include <array>
#include <string_view>

#include <juce_core/juce_core.h>

#include "dsp/SteppedValues.h"

// The eight automatable parameters: index, identifier (also the name hosts show and the property
// name in preset files), default and display text. Values are normalised floats as hosts see them.
namespace trakvel
{
enum ParameterIndex : int
{
    kOnBypass = 0,
    kInputVol,
    kDistortionType,
    kDistortion,
    kTone,
    kLevel,
    kDryWet,
    kOversampling,
    kNumParameters
};

struct ParameterInfo
{
    std::string_view identifier;
    float defaultValue;
};

inline constexpr std::array<ParameterInfo, kNumParameters> kParameterInfos { {
    { "onBypass", 1.0f },
    { "inputVol", 0.5f },
    { "distortionType", 0.0f },
    { "distortion", 0.5f },
    { "tone", 0.5f },
    { "level", 0.5f },
    { "dryWet", 1.0f },
    { "oversampling", 0.0f },
} };

inline constexpr std::array<std::string_view, kNumModels> kModelNames {
    "Classic Distortion", "Heavy Distortion", "Lead Distortion", "Metal Distortion", "Pro Distortion"
};

constexpr bool isParameterIndex (int index) { return index >= 0 && index < kNumParameters; }

/** The parameter index of an identifier, or -1 when no parameter has it. */
int parameterIndexOf (std::string_view identifier);

/** The text a host shows for parameter `index` at value `v`. */
juce::String parameterText (int index, float v);
} // namespace trakvel
