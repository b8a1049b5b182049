#pragma once

namespace trakvel
{
/** What a model's processing does with a block (its fade state machine). */
enum class FadeState : int
{
    Bypassed = 0, ///< the buffers leave the model unchanged
    Engaging,     ///< input mixed into the processed signal while the processed part rises to full
    Engaged,      ///< the stages only
    Disengaging,  ///< processed signal mixed into the input while the input part rises to full
    Starting,     ///< fade-in from silence
    Muting,       ///< fade-out to silence
    Muted         ///< zeros, the stages do not run
};
} // namespace trakvel
