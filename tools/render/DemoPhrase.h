#pragma once

#include "AudioFiles.h"

namespace trakvel::render
{
/** The built-in demo input: a short guitar riff (single notes, then a ringing power chord) from
    plucked-string models, stereo at 48 kHz, at the level of a guitar DI signal. The same every
    run: the pluck noise comes from a fixed seed. */
AudioClip makeDemoPhrase();
} // namespace trakvel::render
