#pragma once

#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::render
{
/** Loads a preset file into the processor the way the editor does (the file becomes the active
    slot's preset, then `loadPresetXml`) and says on stderr what the load reported. False, with a
    message, when the file cannot be read, is not a preset or belongs to another product. */
bool loadPresetFile (TrakvelQx7215AudioProcessor& processor, const juce::File& file);
} // namespace trakvel::render
