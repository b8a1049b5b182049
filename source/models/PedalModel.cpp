#include "PedalModel.h"

#include <algorithm>

#include "dsp/RampLength.h"
#include "dsp/SteppedValues.h"

namespace trakvel
{
namespace
{
constexpr double kOversamplingFadeSeconds = 0.25;

void fillWithZeros (float* samples, int numSamples)
{
    std::fill (samples, samples + numSamples, 0.0f);
}
} // namespace

void PedalModel::initialise (const ChainLayout& chainLayout)
{
    layout = chainLayout;
    allocateParameters (kNumModelParameters);
    for (int i = 0; i < kNumModelParameters; ++i)
        setParameter (i, getDefaultParameterValue (i));
    PedalModel::clearState();
    PedalModel::resetSmoothing();
}

void PedalModel::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    layout.forEachStage ([rate] (FxModuleBase& stage) { stage.setSampleRate (rate); });
}

void PedalModel::clearState()
{
    // While finishOversamplingChange may be changing the clipping stage, leave it alone: applyOversampling
    // clears it anyway.
    const bool skipClippingStage = isHoldingForChange();
    layout.forEachStage (
        [this, skipClippingStage] (FxModuleBase& stage)
        {
            if (! (skipClippingStage && &stage == layout.clippingStage))
                stage.clearState();
        });
}

void PedalModel::resetSmoothing()
{
    layout.forEachStage ([] (FxModuleBase& stage) { stage.resetSmoothing(); });
}

void PedalModel::update()
{
    applyEngage();
    layout.forEachStage ([] (FxModuleBase& stage) { stage.update(); });
}

void PedalModel::setParameter (int index, float value)
{
    storeParameterValue (index, value);
    switch (index)
    {
        case kBypass:
            engageRequested = value > 0.0f;
            break;
        case kDistortion:
            distortionValue = value;
            applyKnob (index, value);
            break;
        case kTone:
            toneValue = value;
            applyKnob (index, value);
            break;
        case kLevel:
            levelValue = value;
            applyKnob (index, value);
            break;
        case kNumOverSampling:
            oversamplingExponent.store (oversamplingIndexFor (value), std::memory_order_relaxed);
            break;
        default:
            break;
    }
}

void PedalModel::applyKnob (int index, float value)
{
    const auto slot = static_cast<std::size_t> (index);
    *layout.knobSettings[slot] = index == kLevel ? value * layout.levelScale : value;
}

void PedalModel::updateParameter (int index)
{
    switch (index)
    {
        case kBypass:
            applyEngage();
            break;
        case kDistortion:
        case kTone:
        case kLevel:
            layout.knobStages[static_cast<std::size_t> (index)]->update();
            break;
        case kNumOverSampling:
            beginOversamplingChange();
            break;
        default:
            break;
    }
}

void PedalModel::updateAllParameters()
{
    applyKnob (kDistortion, distortionValue);
    applyKnob (kTone, toneValue);
    applyKnob (kLevel, levelValue);
    applyEngage();
    layout.forEachStage (
        [this] (FxModuleBase& stage)
        {
            if (&stage != layout.clippingStage)
                stage.update();
        });

    layout.clippingStage->resetSmoothing();
    layout.clippingOversampler->setOversamplingExponent (oversamplingExponent.load (std::memory_order_relaxed));
    layout.clippingOversampler->applyOversampling();

    // An engaged model always fades in from silence, over twice the engage fade.
    setFadeLength (2 * rampLengthForSampleRate (getSampleRate()));
    engageApplied = engageRequested;
    dryGain = 1.0f;
    fadeState = engageApplied ? FadeState::Starting : FadeState::Bypassed;
    wetGain = 0.0f;

    // The exponent is now in use: any oversampling change still in progress is complete.
    const auto latest = changeRequested.load (std::memory_order_acquire);
    handledRequest = latest;
    finishedRequest = latest;
    silencePublished = false;
    silentFor.store (latest, std::memory_order_release);
    changeApplied.store (latest, std::memory_order_release);
}

void PedalModel::setBlockSize (int numSamples)
{
    FxBase::setBlockSize (numSamples);
    const auto length = static_cast<std::size_t> (std::max (numSamples, 0));
    dryLeft.assign (length, 0.0f);
    dryRight.assign (length, 0.0f);
}

void PedalModel::applyEngage()
{
    if (engageRequested == engageApplied)
        return;

    setFadeLength (rampLengthForSampleRate (getSampleRate()));
    if (engageRequested)
    {
        fadeState = FadeState::Engaging;
        wetGain = 0.0f;
        dryGain = 1.0f;
    }
    else
    {
        fadeState = FadeState::Disengaging;
        wetGain = 1.0f;
        dryGain = 0.0f;
    }
    engageApplied = engageRequested;
}

void PedalModel::setFadeLength (int length)
{
    fadeLength = length;
    fadeStep = 1.0f / static_cast<float> (length);
}

int PedalModel::quarterSecondFadeLength() const
{
    return static_cast<int> (static_cast<double> (getSampleRate()) * kOversamplingFadeSeconds);
}

//==============================================================================
// Oversampling change: message-thread side

void PedalModel::beginOversamplingChange() { changeRequested.fetch_add (1, std::memory_order_acq_rel); }

void PedalModel::finishOversamplingChange()
{
    const auto latest = changeRequested.load (std::memory_order_acquire);
    if (changeApplied.load (std::memory_order_acquire) == latest
        || silentFor.load (std::memory_order_acquire) != latest)
        return;

    // The audio thread runs no stage until it sees changeApplied == latest.
    layout.clippingOversampler->setOversamplingExponent (oversamplingExponent.load (std::memory_order_relaxed));
    layout.clippingOversampler->applyOversampling();
    changeApplied.store (latest, std::memory_order_release);
}

void PedalModel::stageSolvedTable() { layout.stageSolvedTable (*layout.clippingStage); }

//==============================================================================
// Oversampling change: audio-thread side

bool PedalModel::holdForOversamplingChange()
{
    const auto latest = changeRequested.load (std::memory_order_acquire);
    if (latest != handledRequest)
    {
        handledRequest = latest;
        startMutingForChange();
    }
    if (! isHoldingForChange())
        return false;

    if (changeApplied.load (std::memory_order_acquire) != handledRequest)
    {
        publishSilence();
        return true;
    }

    finishedRequest = handledRequest;
    silencePublished = false;
    startFadeInAfterChange();
    return false;
}

void PedalModel::startMutingForChange()
{
    switch (fadeState)
    {
        case FadeState::Engaged:
            wetGain = 1.0f;
            dryGain = 0.0f;
            break;
        case FadeState::Engaging:
        case FadeState::Starting:
            // Fade out from the level reached so far rather than jumping back to full level.
            dryGain = 1.0f - wetGain;
            break;
        case FadeState::Bypassed:
        case FadeState::Disengaging:
        case FadeState::Muting:
        case FadeState::Muted:
            return; // these reach silence (or bypass) as they are
    }
    fadeState = FadeState::Muting;
    setFadeLength (quarterSecondFadeLength());
}

void PedalModel::startFadeInAfterChange()
{
    dryGain = 1.0f;
    wetGain = 0.0f;
    setFadeLength (quarterSecondFadeLength());
    fadeState = engageApplied ? FadeState::Starting : FadeState::Bypassed;
}

void PedalModel::publishSilence()
{
    if (handledRequest == finishedRequest)
        return;
    silencePublished = true;
    silentFor.store (handledRequest, std::memory_order_release);
}

//==============================================================================
// Processing

void PedalModel::processStereo (float* left, float* right, int numSamples)
{
    processChannels (left, right, numSamples);
}

void PedalModel::processMono (float* samples, int numSamples)
{
    processChannels (samples, nullptr, numSamples);
}

void PedalModel::lendDryCompanion (DryCompanion* companion)
{
    if (layout.clippingOversampler != nullptr)
        layout.clippingOversampler->lendCompanion (companion);
}

void PedalModel::processChannels (float* left, float* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    const bool holding = holdForOversamplingChange();
    if (holding || fadeState == FadeState::Muted)
    {
        if (fadeState != FadeState::Bypassed)
        {
            fillWithZeros (left, numSamples);
            if (right != nullptr)
                fillWithZeros (right, numSamples);
        }
        publishSilence();
        return;
    }

    if (numSamples > getBlockSize())
        setBlockSize (numSamples);

    switch (fadeState)
    {
        case FadeState::Bypassed:
            publishSilence();
            return;
        case FadeState::Engaged:
            runChain (left, right, numSamples);
            return;
        case FadeState::Engaging:
        case FadeState::Disengaging:
            std::copy (left, left + numSamples, dryLeft.begin());
            if (right != nullptr)
                std::copy (right, right + numSamples, dryRight.begin());
            break;
        case FadeState::Starting:
        case FadeState::Muting:
        case FadeState::Muted:
            std::fill_n (dryLeft.begin(), numSamples, 0.0f);
            if (right != nullptr)
                std::fill_n (dryRight.begin(), numSamples, 0.0f);
            break;
    }

    runChain (left, right, numSamples);
    mixFade (left, right, numSamples);
}

void PedalModel::runChain (float* left, float* right, int numSamples)
{
    if (! layout.clippingOversampler->isOversamplingEnabled())
    {
        layout.runAllTogether (layout, left, right, numSamples);
        return;
    }

    if (right != nullptr)
    {
        layout.runAroundClipping (layout, left, right, numSamples);
        return;
    }
    layout.runBeforeClipping (layout, left, numSamples);
    layout.clippingStage->processMono (left, numSamples);
    layout.runAfterClipping (layout, left, numSamples);
}

void PedalModel::mixFade (float* left, float* right, int numSamples)
{
    // The kind of step is chosen once per block; after the fade has settled the rest of the block
    // is mixed with the final gains.
    const bool rising = fadeState == FadeState::Engaging || fadeState == FadeState::Starting;
    const FadeState settled = rising ? FadeState::Engaged
                                     : (fadeState == FadeState::Disengaging ? FadeState::Bypassed : FadeState::Muted);
    float& risingGain = rising ? wetGain : dryGain;
    float& fallingGain = rising ? dryGain : wetGain;
    const float* dryL = dryLeft.data();
    const float* dryR = dryRight.data();

    for (int t = 0; t < numSamples; ++t)
    {
        left[t] = dryL[t] * dryGain + left[t] * wetGain;
        if (right != nullptr)
            right[t] = dryR[t] * dryGain + right[t] * wetGain;

        if (risingGain < 1.0f)
        {
            risingGain += fadeStep;
            fallingGain -= fadeStep;
        }
        else
        {
            risingGain = 1.0f;
            fallingGain = 0.0f;
            fadeState = settled;
        }
    }
}
} // namespace trakvel
