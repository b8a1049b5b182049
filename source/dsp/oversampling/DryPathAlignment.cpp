/*
 * Runs a dry signal through the same oversampling filters as the wet path, and rests those filters
 * at exponents 1 and 2 while the result is unheard. beginBlock() decides whether they run, replays
 * the kept input if they have been resting, then records the new block. endBlock() filters in
 * place unless the lent companion already did so, and checks for non-finite samples. The two calls
 * share the running and idle flags, so they must come in pairs.
 */
#include "DryPathAlignment.h"

#include <algorithm>

#include "dsp/filters/NonFiniteGuard.h"

namespace trakvel
{
void DryPathAlignment::prepare (float hostRate)
{
    alignment.setSampleRate (hostRate);
    for (auto* buffer : { &historyLeft, &historyRight, &scratchLeft, &scratchRight })
        buffer->assign (size_t (kPrimeFrames), 0.0f);
    writePosition = 0;
    clearState();
}

void DryPathAlignment::setOversamplingExponent (int exponent)
{
    clearState();
    alignment.setOversamplingExponent (exponent);
    alignment.update();
}

void DryPathAlignment::clearState()
{
    alignment.clearState();
    framesSinceClear = 0;
    stale = false;
}

void DryPathAlignment::process (float* left, float* right, int numSamples, bool stereo, bool heard) noexcept
{
    beginBlock (left, right, numSamples, stereo, heard);
    endBlock (left, right, numSamples, stereo);
}

DryCompanion* DryPathAlignment::beginBlock (float* left, float* right, int numSamples, bool stereo, bool heard) noexcept
{
    // Without oversampling the alignment leaves the signal as it is, and the filters that never
    // stand still need no history: nothing to keep or prime for either. Unheard and without
    // oversampling, the block needs no work at all.
    const int exponent = alignment.getActiveOversamplingExponent();
    const bool canStandStill = exponent > 0 && exponent <= kLargestStoppedExponent;
    idle = exponent == 0 && ! heard;
    running = ! idle && (heard || ! canStandStill);
    if (canStandStill)
    {
        // Priming has to precede record(): the ring must still end at the frame before this block,
        // or the block would pass through the filters twice.
        if (running && stale)
            prime (stereo);
        // Both channels are copied even for a mono block, so right must be readable here too.
        record (left, right, numSamples);
    }
    if (! running || exponent == 0)
        return nullptr;

    companion.left = left;
    companion.right = right;
    companion.stereo = stereo;
    companion.taken = false;
    return &companion;
}

void DryPathAlignment::endBlock (float* left, float* right, int numSamples, bool stereo) noexcept
{
    if (idle)
        return;
    if (running)
    {
        if (! companion.taken)
        {
            if (stereo)
                alignment.processStereo (left, right, numSamples);
            else
                alignment.processMono (left, numSamples);
        }
        if (silenceIfNotFinite (*this, left, stereo ? right : nullptr, numSamples))
            return;
    }
    else
    {
        stale = true;
        if (! (allFinite (left, numSamples) && (! stereo || allFinite (right, numSamples))))
        {
            // stale stays set, but with framesSinceClear at 0 the next prime() replays nothing, so
            // the bad frames just recorded never reach the filters.
            alignment.clearState();
            framesSinceClear = 0;
            return;
        }
    }

    framesSinceClear = std::min (framesSinceClear + numSamples, kPrimeFrames);
}

void DryPathAlignment::record (const float* left, const float* right, int numSamples) noexcept
{
    // Only the last kPrimeFrames frames of a long block can matter; they go in at most two runs.
    const int skipped = std::max (0, numSamples - kPrimeFrames);
    // With writePosition 700, a block of 100 frames is copied as 68 frames up to the end of the
    // ring and 32 from its start, leaving writePosition at 32.
    for (int done = skipped; done < numSamples;)
    {
        const int run = std::min (numSamples - done, kPrimeFrames - writePosition);
        std::copy_n (left + done, run, historyLeft.begin() + writePosition);
        std::copy_n (right + done, run, historyRight.begin() + writePosition);
        done += run;
        writePosition = (writePosition + run) % kPrimeFrames;
    }
}

void DryPathAlignment::prime (bool stereo) noexcept
{
    const int frames = framesSinceClear;
    alignment.clearState();
    stale = false;

    for (int i = 0; i < frames; ++i)
    {
        // Oldest frame first; adding kPrimeFrames keeps the dividend from going negative. With
        // writePosition 100 and 300 frames, the reads start at slot 568 and end at slot 99.
        const auto from = size_t ((writePosition - frames + i + kPrimeFrames) % kPrimeFrames);
        scratchLeft[size_t (i)] = historyLeft[from];
        scratchRight[size_t (i)] = historyRight[from];
    }

    // The filtered scratch samples are discarded; only the histories this leaves in the filters
    // matter.
    if (stereo)
        alignment.processStereo (scratchLeft.data(), scratchRight.data(), frames);
    else
        alignment.processMono (scratchLeft.data(), frames);
}
} // namespace trakvel
