#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "ChangeHandOver.h"
#include "ModelWarmUp.h"
#include "Parameters.h"
#include "ProgramBank.h"
#include "dsp/ModuleModel.h"
#include "dsp/oversampling/DryPathAlignment.h"

namespace trakvel
{
/** The audio road around the pedal models: input gain with meter and clip lamp, knob forwarding,
    the selected model with a cross-fade when the model changes, the dry copy delayed through the
    same oversampling filters, the dry/wet mix and the footswitch fade.

    Every pedal model comes as two instances of the same kind: the one the audio thread holds
    and a spare. A switch back to the model still being faded out, whose held instance is still
    playing, takes the spare, so that no model is ever prepared on the audio thread.

    Threads: `process` runs on the audio thread and is the only code that touches the alignment,
    the per-block state and the instances in use while prepared: the model it plays and, while
    they cross-fade, the one it fades in. `prepare` and `release` come from the host while no
    block is processed. `postDeferredChange` runs on the change scheduler's driver (the message
    thread in the plug-in): it prepares the incoming model's instance that the audio thread does
    not use (the spare on a switch back), warms it up (ModelWarmUp) and hands it over with the chosen indices
    (ChangeHandOver); at its next block the audio thread only takes it up (a switch back drops
    the instance being faded out, which becomes the spare). The meter peak and clip indicator are
    atomics written by the audio thread and read by the editor.

    Allocation: only `prepare` allocates; `process` never allocates, locks or waits. */
class ProcessingPath
{
public:
    using Models = std::array<ModuleModel*, kNumModels>;
    /** Two instances of every model, each set in model-index order: the first set is played
        after preparation, the second holds their spares. */
    using Instances = std::array<Models, 2>;

    /** Buffers hold at least this many frames, so that ordinary host blocks fit. */
    static constexpr int kMinBufferFrames = 16384;

    ProcessingPath (const Instances& instances, const ProgramBank& liveValues);

    void prepare (double sampleRate, int blockSize);
    void release();
    bool isPrepared() const noexcept { return prepared.load (std::memory_order_acquire); }

    /** Processes one host block in place; before preparation the buffer is left untouched. */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels) noexcept;

    /** Driver thread (the change scheduler's): reads the live type and oversampling values; when
        they select another model than the last change handed over, prepares the instance of it
        that the audio thread does not use as it will be faded in (reset, the knob values last
        forwarded, the oversampling value, updateAllParameters, which sets up its clipping stage
        and loads its table), runs it over the warm-up phrase in the layout last played and
        prepares it again; then hands the change to the audio thread, which applies it at its
        next block. Answers false, doing nothing, while the change handed over before has not been
        taken yet (try again later); does nothing before preparation. */
    bool postDeferredChange() noexcept;

    /** Driver thread: the spare instance that the last change handed over for a switch back to
        the model being faded out, or null when it was no switch back. */
    const ModuleModel* getSwitchBackInstance() const noexcept { return switchBackInstance; }

    /** Driver thread: the audio thread has taken the last change handed over (or none was). */
    bool isChangeTaken() const noexcept { return handOver.isEmpty(); }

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
    void prepareIncoming (ModuleModel& incoming, DeferredChange& change) noexcept;
    void applyDeferredChange (const DeferredChange& change) noexcept;
    void forwardKnob (int modelParameter, int liveIndex) noexcept;
    /** fn on the model played and, while cross-fading, the one faded in (audio thread). */
    template <typename Fn>
    void forEachModelInUse (Fn&& fn) noexcept
    {
        fn (*models[size_t (currentModel)]);
        if (targetModel != currentModel)
            fn (*models[size_t (targetModel)]);
    }
    /** fn on both instances of every model (preparation). */
    template <typename Fn>
    void forEveryInstance (Fn&& fn)
    {
        for (const auto& set : instances)
            for (auto* model : set)
                fn (*model);
    }
    static size_t knobSlot (int modelParameter) { return size_t (modelParameter - ModuleModel::kDistortion); }
    float live (int index) const noexcept { return bank.getLive (index); }

    const Instances instances;
    /** Audio thread (and preparation): the instance of each model that it holds. */
    Models models;
    const ProgramBank& bank;
    DryPathAlignment dryPath;
    std::vector<float> dryLeft, dryRight, crossFadeLeft, crossFadeRight;

    std::atomic<bool> prepared { false };
    ChangeHandOver handOver;
    /** Driver thread (and preparation). */
    ModelWarmUp warmUp;
    /** Whether the last block was processed in stereo: written by the audio thread, read by the
        driver to warm an incoming model up in that layout. Relaxed: a hint, which changes what is
        warmed, never what is heard. */
    std::atomic<bool> playsStereo { true };
    /** The model played: written by the audio thread when it takes a change (published by the
        hand-over's release) and at the end of a block in which a cross-fade ended (release, after
        its last use of the model faded out); read by the driver (acquire) to know which models it
        may prepare. */
    std::atomic<int> heardModel { 0 };
    /** Driver thread (and preparation): which of each model's two instances the audio thread
        holds once it has taken every change handed over; the other one is the spare. */
    std::array<int, kNumModels> handedInstance {};
    /** Driver thread (and preparation): see getSwitchBackInstance. */
    const ModuleModel* switchBackInstance = nullptr;
    /** Distortion, Tone and Level as last forwarded to the models in use: written (and read
        back) by the audio thread, read by the driver to prepare an incoming model. Relaxed: the
        hand-over tells the audio thread which values the model took, and it forwards any it has
        forwarded since. */
    std::array<std::atomic<float>, 3> forwardedKnobs {};
    /** Driver thread (and preparation): the target model of the last change handed over. */
    int handedTarget = 0;
    std::atomic<float> meterPeakShared { 0.0f };
    std::atomic<float> clipIndicatorShared { 0.0f };

    int bufferFrames = 0;
    /** Audio thread: its stack has been touched down to the depth a block takes (StackPages.h). */
    bool stackTouched = false;
    int rampLength = 1024;
    bool effectOn = true;

    float gainTarget = 1.0f, gainCurrent = 1.0f, gainStep = 0.0f;
    int gainCounter = 0;

    float meterPeak = 0.0f, meterDecay = 0.0f, clipIndicator = 0.0f, clipHoldPhase = 1.0f, clipHoldIncrement = 0.0f;

    int currentModel = 0, targetModel = 0;
    bool crossFadeActive = false;
    float fade = 1.0f, fadeStep = 0.0f, fadeBase = 0.0f;

    int oversamplingIndex = 0;
    bool alignmentDirty = false;

    float mixTarget = 1.0f, mixCurrent = 1.0f, mixStep = 0.0f;
    std::int16_t mixCounter = 0, mixLength = 0;
};
} // namespace trakvel
