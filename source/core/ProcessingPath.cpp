#include "ProcessingPath.h"

#include <algorithm>
#include <cmath>

#include "StackPages.h"
#include "dsp/filters/NonFiniteGuard.h"
#include "dsp/RampLength.h"

namespace trakvel
{
namespace
{
    constexpr float kFadeFloor = 1.0e-15f;
    constexpr float kMeterFloor = 2.0e-8f;
    constexpr float kMeterReleaseMilliseconds = 200.0f;
    constexpr float kClipHoldSeconds = 5.0f;

} // namespace

ProcessingPath::ProcessingPath (const Instances& both, const ProgramBank& liveValues) : instances (both), models (both[0]), bank (liveValues) {}

void ProcessingPath::prepare (double sampleRate, int blockSize)
{
    prepared.store (false, std::memory_order_release);
    handOver.clear();
    stackTouched = false;

    const auto fs = float (sampleRate);
    rampLength = rampLengthForSampleRate (sampleRate);
    gainCounter = rampLength;
    mixCounter = mixLength = std::int16_t (rampLength);
    fadeBase = 1.0f / float (2 * rampLength);

    bufferFrames = std::max (blockSize, kMinBufferFrames);
    for (auto* buffer : { &dryLeft, &dryRight, &crossFadeLeft, &crossFadeRight })
        buffer->assign (size_t (bufferFrames), 0.0f);

    meterPeak = 0.0f;
    meterDecay = std::exp (-1000.0f / (fs * kMeterReleaseMilliseconds));
    clipHoldPhase = 1.0f;
    clipIndicator = 0.0f;
    clipHoldIncrement = float (blockSize) > fs ? 1.0f / (fs * kClipHoldSeconds) : 1.0f / (fs * kClipHoldSeconds / float (blockSize));

    forEveryInstance (
        [fs, frames = bufferFrames] (ModuleModel& model)
        {
            model.setSampleRate (fs);
            model.setBlockSize (frames);
        });

    warmUp.prepare (blockSize);
    dryPath.prepare (fs);
    reinitialise();
    prepared.store (true, std::memory_order_release);
}

void ProcessingPath::release()
{
    prepared.store (false, std::memory_order_release);
    for (auto* buffer : { &dryLeft, &dryRight, &crossFadeLeft, &crossFadeRight })
        std::vector<float>().swap (*buffer);
    bufferFrames = 0;
}

void ProcessingPath::reinitialise()
{
    meterPeak = 0.0f;
    clipHoldPhase = 1.0f;
    meterPeakShared.store (0.0f, std::memory_order_relaxed);
    clipIndicatorShared.store (clipIndicator, std::memory_order_relaxed);
    effectOn = live (kOnBypass) > 0.0f;

    gainTarget = gainCurrent = 2.0f * live (kInputVol);
    gainStep = 0.0f;
    gainCounter = rampLength;

    const auto m = modelIndexFor (live (kDistortionType));
    crossFadeActive = false;
    fade = 1.0f;
    fadeStep = 0.0f;
    currentModel = targetModel = handedTarget = m;
    heardModel.store (m, std::memory_order_relaxed);
    models = instances[0];
    handedInstance.fill (0);
    switchBackInstance = nullptr;

    // The spares are set up as the instances played are.
    forEveryInstance ([] (ModuleModel& model) { model.reset(); });
    forEveryInstance ([] (ModuleModel& model) { model.setParameter (ModuleModel::kBypass, 1.0f); });

    for (auto [parameter, index] : { std::pair { ModuleModel::kDistortion, kDistortion }, std::pair { ModuleModel::kTone, kTone },
                                     std::pair { ModuleModel::kLevel, kLevel } })
    {
        const auto value = live (index);
        forEveryInstance ([parameter = parameter, value] (ModuleModel& model) { model.setParameter (parameter, value); });
        forwardedKnobs[knobSlot (parameter)].store (value, std::memory_order_relaxed);
    }

    const auto k = oversamplingIndexFor (live (kOversampling));
    forEveryInstance ([k] (ModuleModel& model) { model.setParameter (ModuleModel::kNumOverSampling, oversamplingValue (float (k))); });
    oversamplingIndex = k;
    alignmentDirty = false;
    dryPath.setOversamplingExponent (k);

    forEveryInstance ([] (ModuleModel& model) { model.updateAllParameters(); });

    const auto wet = effectOn ? live (kDryWet) : 0.0f;
    mixTarget = mixCurrent = wet;
    mixCounter = mixLength;
    mixStep = 0.0f;
}

bool ProcessingPath::postDeferredChange() noexcept
{
    if (! isPrepared())
        return true;
    if (! handOver.isEmpty())
        return false;

    DeferredChange change;
    change.model = modelIndexFor (live (kDistortionType));
    change.oversampling = oversamplingIndexFor (live (kOversampling));

    // The audio thread uses the target of the last change and the model it plays (they differ
    // while it cross-fades), each through the instance handed over last. A switch back to the
    // model still being faded out takes that model's other instance, its spare.
    switchBackInstance = nullptr;
    if (change.model != handedTarget)
    {
        auto& instance = handedInstance[size_t (change.model)];
        if (change.model == heardModel.load (std::memory_order_acquire))
        {
            instance = 1 - instance;
            switchBackInstance = instances[size_t (instance)][size_t (change.model)];
        }
        change.incoming = instances[size_t (instance)][size_t (change.model)];
        prepareIncoming (*change.incoming, change);
        // The first blocks of the cross-fade would otherwise run the model from memory that is
        // not in the caches; the second preparation undoes whatever the run changed.
        warmUp.run (*change.incoming, playsStereo.load (std::memory_order_relaxed));
        prepareIncoming (*change.incoming, change);
    }

    handedTarget = change.model;
    handOver.post (change);
    return true;
}

void ProcessingPath::prepareIncoming (ModuleModel& incoming, DeferredChange& change) noexcept
{
    // The calls and values the audio thread would make on the incoming model, in the same order.
    for (const auto parameter : { ModuleModel::kDistortion, ModuleModel::kTone, ModuleModel::kLevel })
    {
        const auto value = forwardedKnobs[knobSlot (parameter)].load (std::memory_order_relaxed);
        change.knobs[knobSlot (parameter)] = value;
        incoming.setParameter (parameter, value);
    }
    incoming.reset();
    incoming.setParameter (ModuleModel::kNumOverSampling, oversamplingValue (float (change.oversampling)));
    incoming.updateAllParameters();
}

void ProcessingPath::applyDeferredChange (const DeferredChange& change) noexcept
{
    const int m = change.model, k = change.oversampling;
    const bool targetChanged = change.incoming != nullptr;

    if (targetChanged)
    {
        // Switching back to the model still being faded out would run one model twice per block;
        // the model being faded in takes its place as the one that fades out, and the instance
        // faded out is dropped for the spare the driver prepared.
        if (m == currentModel)
            currentModel = targetModel;

        models[size_t (m)] = change.incoming;
        targetModel = m;
        fade = 1.0f;
        fadeStep = -fadeBase;
    }

    if (k != oversamplingIndex || targetChanged)
    {
        // The model played keeps the value for an oversampling change of its own still in
        // progress; a model the driver prepared has it already.
        const auto value = oversamplingValue (float (k));
        models[size_t (currentModel)]->setParameter (ModuleModel::kNumOverSampling, value);
        if (! targetChanged)
        {
            if (targetModel != currentModel)
                models[size_t (targetModel)]->setParameter (ModuleModel::kNumOverSampling, value);
            models[size_t (targetModel)]->updateParameter (ModuleModel::kNumOverSampling);
        }

        alignmentDirty = true;
        oversamplingIndex = k;
    }

    if (targetChanged)
    {
        // Knob values forwarded while the driver prepared the model.
        for (const auto parameter : { ModuleModel::kDistortion, ModuleModel::kTone, ModuleModel::kLevel })
            if (const auto value = forwardedKnobs[knobSlot (parameter)].load (std::memory_order_relaxed);
                ! (value == change.knobs[knobSlot (parameter)]))
            {
                change.incoming->setParameter (parameter, value);
                change.incoming->updateParameter (parameter);
            }
        crossFadeActive = true;
    }
}

void ProcessingPath::process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels) noexcept
{
    if (! isPrepared() || buffer.getNumChannels() == 0)
        return;

    if (! stackTouched)
    {
        // Once per preparation, on the first block, which the pedal fades in from silence.
        touchStackPages();
        stackTouched = true;
    }

    if (const auto* change = handOver.pending())
    {
        applyDeferredChange (*change);
        // Published with the hand-over's release: a switch back changes the model played.
        heardModel.store (currentModel, std::memory_order_relaxed);
        handOver.markTaken();
    }

    // Blocks longer than the buffers are processed in buffer-sized pieces.
    for (int start = 0; start < buffer.getNumSamples(); start += bufferFrames)
        processChunk (buffer, start, std::min (bufferFrames, buffer.getNumSamples() - start), numInputChannels, numOutputChannels);

    meterPeakShared.store (meterPeak, std::memory_order_relaxed);
    clipIndicatorShared.store (clipIndicator, std::memory_order_relaxed);
    if (heardModel.load (std::memory_order_relaxed) != currentModel)
        heardModel.store (currentModel, std::memory_order_release);
}

void ProcessingPath::forwardKnob (int modelParameter, int liveIndex) noexcept
{
    const auto value = live (liveIndex);
    auto& forwarded = forwardedKnobs[knobSlot (modelParameter)];

    if (value == forwarded.load (std::memory_order_relaxed))
        return;

    // A model not in use takes the values when it is prepared to be faded in.
    forEachModelInUse ([modelParameter, value] (ModuleModel& model) { model.setParameter (modelParameter, value); });

    models[size_t (targetModel)]->updateParameter (modelParameter);
    forwarded.store (value, std::memory_order_relaxed);
}

void ProcessingPath::processChunk (juce::AudioBuffer<float>& buffer, int start, int n, int numInputChannels, int numOutputChannels) noexcept
{
    const bool stereoIn = numInputChannels > 1;
    const bool stereoOut = numOutputChannels > 1;
    const bool hasRight = (stereoIn || stereoOut) && buffer.getNumChannels() > 1;
    float* left = buffer.getWritePointer (0, start);
    float* right = hasRight ? buffer.getWritePointer (1, start) : nullptr;
    const bool stereo = stereoIn && right != nullptr;
    if (stereo != playsStereo.load (std::memory_order_relaxed))
        playsStereo.store (stereo, std::memory_order_relaxed);

    // Footswitch.
    const auto onBypass = live (kOnBypass);
    if ((onBypass > 0.0f) != effectOn)
    {
        // A model not in use is reset when it is prepared to be faded in.
        if (onBypass > 0.0f)
            forEachModelInUse ([] (ModuleModel& model) { model.clearState(); });

        effectOn = onBypass > 0.0f;
    }

    if (onBypass == 0.0f)
    {
        if (! (mixCurrent > kFadeFloor))
        {
            meterPeak = 0.0f;
            clipIndicator = 0.0f;
            clipHoldPhase = 1.0f;

            if (numInputChannels == 1 && numOutputChannels > 1)
                for (int ch = 1; ch < std::min (numOutputChannels, buffer.getNumChannels()); ++ch)
                    buffer.copyFrom (ch, start, buffer, 0, start, n);

            return;
        }

        for (int i = 0; i < n; ++i)
        {
            meterPeak *= meterDecay;
            if (meterPeak < kMeterFloor)
                meterPeak = 0.0f;
        }
    }

    // Input gain target, dry copies, gain ramp and meter.
    const auto g = 2.0f * live (kInputVol);
    if (g != gainTarget)
    {
        gainTarget = g;
        gainCounter = 0;
        gainStep = (g - gainCurrent) * (1.0f / float (rampLength));
    }

    std::copy_n (left, n, dryLeft.data());
    std::copy_n (stereo ? right : left, n, dryRight.data());

    applyInputGain (left, stereo ? right : nullptr, n);
    const bool clipped = meterInput (left, stereo ? right : nullptr, n);
    if (clipped)
        clipHoldPhase = 0.0f;

    if (clipHoldPhase < 1.0f)
    {
        clipIndicator = 1.0f;
        clipHoldPhase += clipHoldIncrement;
    }
    else
    {
        clipIndicator = 0.0f;
    }

    forwardKnob (ModuleModel::kDistortion, kDistortion);
    forwardKnob (ModuleModel::kTone, kTone);
    forwardKnob (ModuleModel::kLevel, kLevel);

    if (alignmentDirty)
    {
        alignmentDirty = false;
        dryPath.setOversamplingExponent (oversamplingIndex);
    }

    // The selected model, and while switching the new one on a copy, cross-faded in.
    const bool crossFading = crossFadeActive;
    if (crossFading)
    {
        std::copy_n (left, n, crossFadeLeft.data());
        if (stereo)
            std::copy_n (right, n, crossFadeRight.data());
    }

    // The dry path aligned with the wet one; its filters run inside the heard model's clipping
    // stage when that one can take them. At rest at fully wet the output is the wet signal
    // itself, and the dry path may stand still.
    const auto w = effectOn ? live (kDryWet) : 0.0f;
    if (w != mixTarget)
    {
        mixTarget = w;
        mixCounter = 0;
        mixStep = (w - mixCurrent) * (1.0f / float (mixLength));
    }
    const bool dryHeard = ! (mixTarget == 1.0f && mixCurrent == 1.0f && mixCounter >= mixLength);

    auto& heard = *models[size_t (currentModel)];
    heard.lendDryCompanion (dryPath.beginBlock (dryLeft.data(), dryRight.data(), n, stereo, dryHeard));
    if (stereo)
        heard.processStereo (left, right, n);
    else
        heard.processMono (left, n);
    heard.lendDryCompanion (nullptr);
    silenceIfNotFinite (heard, left, stereo ? right : nullptr, n);

    if (crossFading)
    {
        auto& incoming = *models[size_t (targetModel)];
        if (stereo)
        {
            incoming.processStereo (crossFadeLeft.data(), crossFadeRight.data(), n);
        }
        else
        {
            incoming.processMono (crossFadeLeft.data(), n);
            std::copy_n (crossFadeLeft.data(), n, crossFadeRight.data());
        }
        silenceIfNotFinite (incoming, crossFadeLeft.data(), crossFadeRight.data(), n);
        mixCrossFade (left, right, n, stereo);
    }

    // The dry path's alignment ends (it may have run inside the heard model), then the dry/wet mix.
    dryPath.endBlock (dryLeft.data(), dryRight.data(), n, stereo);
    if (dryHeard)
        mixDryWet (left, right, n, stereo);

    if (! stereoIn && stereoOut && right != nullptr)
        std::copy_n (left, n, right);
}

void ProcessingPath::applyInputGain (float* left, float* right, int n) noexcept
{
    // Locals: members would be reloaded after every store to the block. Past the ramp the gain is
    // one value, and the plain loops that apply it run in vector lanes.
    const float step = gainStep;
    const int length = rampLength;
    float gain = gainCurrent;
    int counter = gainCounter;
    int i = 0;
    for (; i < n && counter < length; ++i)
    {
        ++counter;
        gain += step;
        left[i] *= gain;
        if (right != nullptr)
            right[i] *= gain;
    }
    for (int j = i; j < n; ++j)
        left[j] *= gain;
    if (right != nullptr)
        for (int j = i; j < n; ++j)
            right[j] *= gain;
    gainCurrent = gain;
    gainCounter = counter;
}

bool ProcessingPath::meterInput (const float* left, const float* right, int n) noexcept
{
    // The levels of a run of frames are taken in vector lanes; only the peak's decay, whose every
    // step waits for the one before, runs frame by frame over them.
    constexpr int kRun = 64;
    std::array<float, kRun> levels;
    const float decay = meterDecay;
    float peak = meterPeak;
    bool clipped = false;
    for (int start = 0; start < n; start += kRun)
    {
        const int count = std::min (kRun, n - start);
        const float* l = left + start;
        if (right != nullptr)
        {
            const float* r = right + start;
            for (int i = 0; i < count; ++i)
                levels[size_t (i)] = std::min (std::max (std::abs (l[i]), std::abs (r[i])), 1.0f);
        }
        else
        {
            for (int i = 0; i < count; ++i)
                levels[size_t (i)] = std::min (std::abs (l[i]), 1.0f);
        }

        for (int i = 0; i < count; ++i)
        {
            const float p = levels[size_t (i)];
            const float decayed = peak * decay;
            peak = p > peak ? p : (decayed < kMeterFloor ? 0.0f : decayed);
            clipped = clipped || peak >= 1.0f;
        }
    }
    meterPeak = peak;
    return clipped;
}

void ProcessingPath::mixCrossFade (float* left, float* right, int n, bool stereo) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        if (fade > kFadeFloor)
            fade += fadeStep;

        if (fade <= kFadeFloor)
        {
            fade = 0.0f;
            crossFadeActive = false;
            currentModel = targetModel;
        }

        left[i] = left[i] * fade + crossFadeLeft[size_t (i)];
        if (stereo)
            right[i] = right[i] * fade + crossFadeRight[size_t (i)];
    }
}

void ProcessingPath::mixDryWet (float* left, float* right, int n, bool stereo) noexcept
{
    // Locals, as for the input gain: members would be reloaded after every store to the block.
    float wet = mixCurrent;
    int counter = mixCounter;
    const int length = mixLength;
    const float step = mixStep;
    for (int i = 0; i < n; ++i)
    {
        if (counter < length)
        {
            ++counter;
            wet += step;

            if (wet > 1.0f)
                wet = 1.0f;
            else if (wet < kFadeFloor)
                wet = 0.0f;
        }

        left[i] = (1.0f - wet) * dryLeft[size_t (i)] + wet * left[i];
        if (stereo)
            right[i] = (1.0f - wet) * dryRight[size_t (i)] + wet * right[i];
    }
    mixCurrent = wet;
    mixCounter = std::int16_t (counter);
}
} // namespace trakvel
