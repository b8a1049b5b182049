#include "ModuleModel.h"

#include <array>
#include <cmath>

namespace trakvel
{
namespace
{
constexpr std::array<const char*, ModuleModel::kNumModelParameters> kParameterNames { "Bypass", "Distortion", "Tone", "Level",
                                                                                     "NumOverSampling" };
constexpr std::array<float, ModuleModel::kNumModelParameters> kParameterDefaults { 1.0f, 0.5f, 0.5f, 0.5f, 0.0f };

bool isModelParameter (int index)
{
    return index >= 0 && index < ModuleModel::kNumModelParameters;
}
} // namespace

void ModuleModel::processStereo (float*, float*, int) {}

void ModuleModel::processMono (float*, int) {}

const char* ModuleModel::getParameterName (int index) const
{
    return isModelParameter (index) ? kParameterNames[static_cast<std::size_t> (index)] : "";
}

float ModuleModel::getDefaultParameterValue (int index) const
{
    return isModelParameter (index) ? kParameterDefaults[static_cast<std::size_t> (index)] : 0.0f;
}

int ModuleModel::oversamplingExponentFromValue (float value)
{
    return static_cast<int> (std::floor (static_cast<double> (value) * 3.0));
}
} // namespace trakvel
