#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "Parameters.h"
#include "ProgramBank.h"
#include "dsp/ModuleModel.h"
#include "dsp/oversampling/DryPathAlignment.h"

namespace trakvel
{
/** The audio road around the pedal models: input gain with meter and clip lamp, knob forwarding,
    the selected model with a cross-fade when the model changes, the dry copy delayed through the
    same oversampling filters, the dry/wet mix and the footswitch fade.

    Threads: `process` runs on the audio thread and is the only code that touches the models, the
    alignment and the per-block state while prepared. `prepare` and `release` come from the host
    while no block is processed. `postDeferredChange` (the change scheduler, message thread)
    only hands the chosen model and oversampling indices to the audio thread through one atomic;
    the model operations they imply run at the start of the next block. The meter peak and clip
    indicator are atomics written by the audio thread and read by the editor.

    Allocation: only `prepare` allocates; `process` never allocates, locks or waits. */
class ProcessingPath
{
public:
    using Models = std::array<ModuleModel*, kNumModels>;

    /** Buffers hold at least this many frames, so that ordinary host blocks fit. */
    static constexpr int kMinBufferFrames = 16384;

    ProcessingPath (const Models& models, const ProgramBank& liveValues);

    void prepare (double sampleRate, int blockSize);
    void release();
    bool isPrepared() const noexcept { return prepared.load (std::memory_order_acquire); }

    /** Processes one host block in place; before preparation the buffer is left untouched. */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels) noexcept;

    /** Message thread: reads the live type and oversampling values and hands them to the audio
        thread, which applies the model switch and oversampling change at its next block.
        Does nothing before preparation. */
    void postDeferredChange() noexcept;

    float getMeterPeak() const noexcept { return meterPeakShared.load (std::memory_order_relaxed); }
    float getClipIndicator() const noexcept { return clipIndicatorShared.load (std::memory_order_relaxed); }

private:
    friend struct ProcessingPathProbe;
    void reinitialise();
    void processChunk (juce::AudioBuffer<float>& buffer, int start, int n, int numInputChannels, int numOutputChannels) noexcept;
    /** The input gain, gliding to its target over one ramp length, on the first channel and the
        second (null when mono). */
    void applyInputGain (float* left, float* right, int n) noexcept;
    /** The input meter's peak over a gained block (right null when mono); true if it reached
        full scale. */
    bool meterInput (const float* left, const float* right, int n) noexcept;
    void mixCrossFade (float* left, float* right, int n, bool stereoIn) noexcept;
    void mixDryWet (float* left, float* right, int n, bool stereoIn) noexcept;
    void applyDeferredChange (int model, int oversampling) noexcept;
    void forwardKnob (int modelParameter, int liveIndex, float& lastValue) noexcept;
    float live (int index) const noexcept { return bank.getLive (index); }

    const Models models;
    const ProgramBank& bank;
    DryPathAlignment dryPath;
    std::vector<float> dryLeft, dryRight, crossFadeLeft, crossFadeRight;

    std::atomic<bool> prepared { false };
    /** Message thread writes (model index x 4 + oversampling index), the audio thread takes it; -1: nothing pending. */
    std::atomic<int> pendingChange { -1 };
    std::atomic<float> meterPeakShared { 0.0f };
    std::atomic<float> clipIndicatorShared { 0.0f };

    int bufferFrames = 0;
    int rampLength = 1024;
    bool effectOn = true;

    float gainTarget = 1.0f, gainCurrent = 1.0f, gainStep = 0.0f;
    int gainCounter = 0;

    float meterPeak = 0.0f, meterDecay = 0.0f, clipIndicator = 0.0f, clipHoldPhase = 1.0f, clipHoldIncrement = 0.0f;

    int currentModel = 0, targetModel = 0;
    bool crossFadeActive = false, switchPending = false;
    float fade = 1.0f, fadeStep = 0.0f, fadeBase = 0.0f;

    float lastDistortion = 0.0f, lastTone = 0.0f, lastLevel = 0.0f;

    int oversamplingIndex = 0;
    bool alignmentDirty = false;

    float mixTarget = 1.0f, mixCurrent = 1.0f, mixStep = 0.0f;
    std::int16_t mixCounter = 0, mixLength = 0;
};
} // namespace trakvel
