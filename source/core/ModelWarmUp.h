#pragma once

#include <vector>

namespace trakvel
{
class ModuleModel;

/** Brings a pedal model about to be faded in into the caches before the audio thread first runs
    it: its code, its state and buffers, and the lines of its tables that a played signal reaches.
    The driver runs the model over a short phrase (a tone rising from quiet to full scale) in the
    layout the audio thread plays, drops the output, and then prepares the model again, so that
    its state is exactly what the preparation alone leaves.

    Driver thread, on a model the audio thread does not use. Allocation: only `prepare`. */
class ModelWarmUp
{
public:
    /** Preparation: the phrase as long as a host block, and at least kMinFrames. */
    void prepare (int hostBlockSize);

    /** Runs model over the phrase (stereo: processStereo, else processMono); does nothing before
        preparation. */
    void run (ModuleModel& model, bool stereo) noexcept;

    static constexpr int kMinFrames = 2048;

private:
    std::vector<float> phraseLeft, phraseRight, left, right;
};
} // namespace trakvel
