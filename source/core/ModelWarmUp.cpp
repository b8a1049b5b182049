#include "ModelWarmUp.h"

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/ModuleModel.h"

namespace trakvel
{
void ModelWarmUp::prepare (int hostBlockSize)
{
    const auto frames = size_t (std::max (hostBlockSize, kMinFrames));
    phraseLeft.resize (frames);
    phraseRight.resize (frames);
    for (size_t i = 0; i < frames; ++i)
    {
        // A tone whose level rises from quiet to full scale and whose pitch wanders, so that the
        // run reaches the table lines that notes of every level reach.
        const auto t = float (i);
        const auto level = 0.1f + 0.9f * t / float (frames);
        phraseLeft[i] = level * std::sin (0.02f * t + 3.0f * std::sin (0.001f * t));
        phraseRight[i] = 0.8f * phraseLeft[i];
    }
    left.assign (frames, 0.0f);
    right.assign (frames, 0.0f);
}

void ModelWarmUp::run (ModuleModel& model, bool stereo) noexcept
{
    // As on the audio thread: no denormal slows the run down.
    const juce::ScopedNoDenormals noDenormals;
    const int n = int (left.size());
    std::copy (phraseLeft.begin(), phraseLeft.end(), left.begin());
    if (stereo)
    {
        std::copy (phraseRight.begin(), phraseRight.end(), right.begin());
        model.processStereo (left.data(), right.data(), n);
    }
    else
    {
        model.processMono (left.data(), n);
    }
}
} // namespace trakvel
