#include "ModuleModel.h"

#include <array>

namespace trakvel
{
namespace
{
constexpr std::array<float, ModuleModel::kNumModelParameters> kParameterDefaults { 1.0f, 0.5f, 0.5f, 0.5f, 0.0f };

bool isModelParameter (int index)
{
    return index >= 0 && index < ModuleModel::kNumModelParameters;
}
} // namespace

void ModuleModel::processStereo (float*, float*, int) {}

void ModuleModel::processMono (float*, int) {}

float ModuleModel::getDefaultParameterValue (int index) const
{
    return isModelParameter (index) ? kParameterDefaults[static_cast<std::size_t> (index)] : 0.0f;
}
} // namespace trakvel
