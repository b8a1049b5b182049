#pragma once

#include <vector>

#include "OversamplingAlignment.h"

namespace trakvel
{
/** The dry signal lined up with the wet one (OversamplingAlignment), run only while it is heard.

    While the dry/wet mix rests at fully wet the output does not depend on the dry signal, so the
    owner passes heard = false and, at 2x and 4x, the alignment's filters stand still; only the
    input is kept, in a history of the last kPrimeFrames host frames. When the dry signal is heard
    again, the filters are cleared and primed with that history (or with what came in since their
    last clear, if less) before the block runs. Their memory fades far faster than the history is
    long, so the primed state matches that of filters that never stopped: the output differs by
    at most a unit in the last place of the single-precision result.

    The 8x filters keep running while unheard. Their recursion amplifies its own rounding so much
    that a difference of one unit in the last place of a single input sample leaves a lasting
    difference of about 5e-4 of the signal's peak in the output; no priming can rebuild their
    state closer than that.

    Contract: prepare() (allocates) before processing; setOversamplingExponent() clears the
    filters and applies a factor like OversamplingAlignment. A block whose aligned output is
    not finite clears the filters and is silenced, as is one whose input is not finite while the
    filters stand still, which then count as cleared after that block. Processing is in place
    and allocation-free; the priming costs one pass over the history in the block that
    resumes. Stereo blocks hold both channels; mono ones use the first. */
class DryPathAlignment
{
public:
    /** Longer than the memory of the 2x and 4x filters (their impulse responses fall below 1e-9
        within 768 host frames), in host frames. */
    static constexpr int kPrimeFrames = 768;

    /** The largest oversampling exponent whose filters stand still while unheard. */
    static constexpr int kLargestStoppedExponent = 2;

    void prepare (float hostRate);

    /** Clears the filters and brings the exponent into use (capped by the host rate). */
    void setOversamplingExponent (int exponent);

    /** Clears the filters. */
    void clearState();

    /** One block of the dry signal in place; heard = false leaves the block undefined (as it came
        in while the filters stand still). The same as beginBlock, then endBlock. */
    void process (float* left, float* right, int numSamples, bool stereo, bool heard) noexcept;

    /** Starts a block: primes the filters if they resume and keeps the input. Answers the
        alignment as a companion to lend to the heard model's clipping stage when the filters
        run in this block, or null. The buffers must stay as they are until endBlock. */
    DryCompanion* beginBlock (float* left, float* right, int numSamples, bool stereo, bool heard) noexcept;

    /** Ends the block: runs the filters unless the companion was taken, then checks the result
        (an unheard block without oversampling is left as it is, unchecked). */
    void endBlock (float* left, float* right, int numSamples, bool stereo) noexcept;

private:
    friend struct DryPathAlignmentProbe;
    void record (const float* left, const float* right, int numSamples) noexcept;
    void prime (bool stereo) noexcept;

    OversamplingAlignment alignment;
    DryCompanion companion { alignment, nullptr, nullptr, false };
    bool running = false; // the filters run in the block between beginBlock and endBlock
    bool idle = false;    // the block between beginBlock and endBlock is unheard and not oversampled
    std::vector<float> historyLeft, historyRight, scratchLeft, scratchRight;
    int writePosition = 0;
    int framesSinceClear = 0;
    bool stale = false;
};
} // namespace trakvel
