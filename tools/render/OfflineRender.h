#pragma once

#include <vector>

#include "AudioFiles.h"
#include "RenderOptions.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel::render
{
/** Gives the processor one input and one output bus of `channels` channels (1: mono, else stereo),
    as a host's track does. */
void useChannelLayout (TrakvelQx7215AudioProcessor& processor, int channels);

/** Runs a clip through the processor the way a host renders a file offline: the channel count
    selects the mono or stereo layout, the settings are applied before preparation, then
    `prepareToPlay` in non-realtime mode (so every nonlinearity table is ready before the first
    block, whatever the thread timing) and host-sized blocks in order. Timed changes are applied between blocks, at the first block
    boundary at or after their time; the processor's change scheduler runs on audio time, ticked
    before every block, so model and oversampling changes follow the same policy as in a host. The clip is
    processed in place. */
void renderClip (TrakvelQx7215AudioProcessor& processor, AudioClip& clip, int blockSize,
                 const std::vector<ParameterSetting>& settings, std::vector<TimedSetting> changes = {});
} // namespace trakvel::render
