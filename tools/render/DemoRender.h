#pragma once

#include "RenderOptions.h"

namespace trakvel::render
{
/** The renderer's main job: the built-in demo phrase through each of the five pedal models,
    written as WAV files into the demo folder with a summary line per model on stdout.
    False (with a message on stderr) when the folder or a file cannot be written. */
bool renderDemo (const RenderOptions& options);
} // namespace trakvel::render
