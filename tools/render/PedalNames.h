#pragma once

#include <array>

#include "core/Parameters.h"

namespace trakvel::render
{
/** The pedals' short names, in model-index order, as the renderer prints them; the demo's file
    names are these in lower case. */
inline constexpr std::array<const char*, kNumModels> kPedalShortNames { "Classic", "Heavy", "Lead", "Metal", "Pro" };
} // namespace trakvel::render
