#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "ChainLayout.h"
#include "FadeState.h"
#include "dsp/ModuleModel.h"

namespace trakvel
{
/** What the five pedal models share: the stage chain run block by block in signal order, the
    parameter plumbing, the fade state machine and the oversampling-factor change.

    A concrete model holds its stages by value, describes them in a ChainLayout and calls
    initialise() at the end of its constructor.

    Threads and calling contract:
    - Audio thread: processStereo/processMono, clearState, setParameter and updateParameter for
      the knobs (indices 1 to 3).
    - Message thread: setParameter(4) and updateParameter(4) (an oversampling change),
      finishOversamplingChange() and stageSolvedTable().
    - Preparation (no block being processed by this model): setSampleRate, setBlockSize, reset,
      updateAllParameters, update, and updateParameter(0) (engage), which also must not overlap
      processing.

    Oversampling change, hand-off between the threads (nothing locks, nothing waits):
    1. updateParameter(4) counts a new change request (atomic). The processor hands its deferred
       changes to the audio thread, so updateParameter(4) usually comes from there.
    2. The audio thread notices the request at its next block and fades its output to silence over
       a quarter of a second (Muting, then Muted); from a block in which it runs no stage any more
       it publishes "silent for request r" (atomic, release).
    3. finishOversamplingChange() (message thread, offered periodically by the change scheduler)
       sees the silence for the latest request (acquire), gives the clipping stage the new
       exponent, runs its applyOversampling and publishes "applied r" (release).
    4. The audio thread sees "applied r" (acquire) before it runs any stage again and fades in
       from silence over a quarter of a second.
    Between 2 and 4 the audio thread touches no stage (it writes zeros, or leaves a bypassed
    block alone), and everything step 3 does to the clipping stage happens-before the next
    stage call on the audio thread. The fade fields themselves are only ever touched by the audio
    thread (or during preparation). */
class PedalModel : public ModuleModel
{
public:
    void setSampleRate (float rate) override;
    void clearState() override;
    void resetSmoothing() override;
    void update() override;
    void setParameter (int index, float value) override;
    void updateParameter (int index) override;
    void updateAllParameters() override;
    void setBlockSize (int numSamples) override;
    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;
    void lendDryCompanion (DryCompanion* companion) override;

    /** Message thread: applies the latest oversampling change to the clipping stage once the audio
        thread has gone silent for it; does nothing while it has not, or when nothing is pending. */
    void finishOversamplingChange();

    /** Message thread, beside processing: loads a table solved in the background for the running
        rate of the clipping stage, which the audio thread swaps in at its next block (see
        Diode2TableReader::stageSolvedTable); does nothing while there is none. Not beside
        preparation. */
    void stageSolvedTable();

    // Audio-thread state: read it on the audio thread or while no block is being processed.
    FadeState getFadeState() const { return fadeState; }

    /** The exponent the clipping stage runs at. Read it where the clipping stage is not being
        changed (the message thread, or during preparation). */
    int getActiveOversamplingExponent() const { return layout.clippingOversampler->getActiveOversamplingExponent(); }

protected:
    PedalModel() = default;

    /** Finishes construction once the stages exist: parameters at their defaults, history
        cleared, smoothing reset. */
    void initialise (const ChainLayout& chainLayout);

    /** Every stage over the block, in signal order (right == nullptr: mono). */
    void runChain (float* left, float* right, int numSamples);

private:
    friend struct PedalModelProbe;
    void processChannels (float* left, float* right, int numSamples);
    void applyKnob (int index, float value);
    void applyEngage();
    void beginOversamplingChange();
    void setFadeLength (int length);
    int quarterSecondFadeLength() const;

    // Audio-thread side of the oversampling change.
    bool holdForOversamplingChange();
    void startMutingForChange();
    void startFadeInAfterChange();
    void publishSilence();
    bool isHoldingForChange() const { return silencePublished && handledRequest != finishedRequest; }

    void mixFade (float* left, float* right, int numSamples);

    ChainLayout layout;

    bool engageRequested = false;
    bool engageApplied = false;
    float distortionValue = 0.0f;
    float toneValue = 0.0f;
    float levelValue = 0.0f;
    /** Written by setParameter(4) (the thread that changes the model, or preparation), read where
        the change is applied (finishOversamplingChange on the message thread, or
        updateAllParameters). */
    std::atomic<int> oversamplingExponent { 0 };

    std::vector<float> dryLeft;
    std::vector<float> dryRight;

    FadeState fadeState = FadeState::Bypassed;
    int fadeLength = 0;
    float fadeStep = 0.0f;
    float wetGain = 0.0f;
    float dryGain = 1.0f;

    /** Number of the latest oversampling change: written by updateParameter(4), read by the
        audio thread and by finishOversamplingChange. */
    std::atomic<std::uint32_t> changeRequested { 0 };
    /** The change for which the audio thread has gone silent: written by the audio thread,
        read by finishOversamplingChange (message thread). */
    std::atomic<std::uint32_t> silentFor { 0 };
    /** The change applied to the clipping stage: written by finishOversamplingChange (message
        thread), read by the audio thread. */
    std::atomic<std::uint32_t> changeApplied { 0 };

    // Audio thread only: the latest request seen, the latest one faded back in, and whether
    // silence has been published for the one in progress.
    std::uint32_t handledRequest = 0;
    std::uint32_t finishedRequest = 0;
    bool silencePublished = false;
};
} // namespace trakvel
