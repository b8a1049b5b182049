#pragma once

#include "dsp/FxModuleBase.h"
#include "dsp/lanes/InstructionSet.h"
#include "OversamplingFilters.h"
#include "PipelinedOversampling.h"

namespace trakvel
{
/** Shifts the dry signal exactly as a diode stage's oversampled section shifts the wet one: the
    same zero stuffing, up filter and down filter, with nothing in between, so dry and wet line up
    at every factor.

    Contract: the owner sets the host rate, then (whenever the factor is applied) clearState(),
    setOversamplingExponent() and update(); update() caps a copy of the requested exponent by the
    host rate like a diode stage does and loads its filter without clearing the histories. With
    the active exponent 0 the buffers are left untouched. In place, allocation-free.

    A diode stage running at the same factor can run a block of it inside its own loop, as the
    companion section of runPipelinedOversampling (see DryCompanion), which overlaps the two
    sections' recursions; the result is the same bits as processStereo / processMono. */
class OversamplingAlignment : public FxModuleBase
{
public:
    OversamplingAlignment() = default;

    void clearState() override { filters.clear(); }
    void resetSmoothing() override { filters.load (oversamplingCoefficientsForExponent (0)); }
    void update() override;

    void setOversamplingExponent (int exponent) { requestedExponent = exponent; }
    int getRequestedOversamplingExponent() const { return requestedExponent; }
    int getActiveOversamplingExponent() const { return activeExponent; }
    int getActiveFactor() const { return oversamplingFactorForExponent (activeExponent); }

    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

    /** A stereo block as a section for runPipelinedOversampling, four lanes wide or as pair steps;
        call arrangeForStereo() once before running it. Only while the active exponent is not 0. */
    template <bool fourLanes>
    auto stereoSection (float* left, float* right)
    {
        return pipelinedSection (readStereo (left, right), writeStereo (left, right),
                                 [this] (Lanes<2> v) { return filters.upStep (v); }, noShaping(),
                                 [this] (Lanes<2> v) { return filters.downStep (v); }, filters.stereoSteps<fourLanes>());
    }

    void arrangeForStereo() { filters.arrangeForPipeline (getActiveFactor()); }

    /** Moves the arranged stereo histories into a diode stage's companion lanes for one block,
        and back when it is done (see OversamplingFilters::takeCompanionLanes). */
    void lendLanesTo (OversamplingFilters& host) const { host.takeCompanionLanes (filters); }
    void takeLanesBack (const OversamplingFilters& host) { host.giveBackCompanionLanes (filters); }

    /** Moves the mono histories into a diode stage's arranged mono block for one block, and back
        when it is done (see OversamplingFilters::takeMonoCompanionLanes). */
    void lendMonoLanesTo (OversamplingFilters& host) const { host.takeMonoCompanionLanes (filters); }
    void takeMonoLanesBack (const OversamplingFilters& host) { host.giveBackMonoCompanionLanes (filters); }

private:
    /** A mono block as a section for runPipelinedOversampling, between arrangeForMonoPipeline and
        endMonoPipeline. Only while the active exponent is not 0. */
    auto monoSection (float* samples)
    {
        return pipelinedSection (readMono (samples), writeMono (samples), [this] (double v) { return filters.upStep (v); },
                                 noShaping(), [this] (double v) { return filters.monoDownStep (v); }, filters.monoSteps());
    }

    TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((flatten)) void processStereoWide (float* left, float* right, int numSamples);

    int requestedExponent = 0;
    int activeExponent = 0;
    OversamplingFilters filters;
};

/** The dry path's alignment lent to the diode stage of the model being heard for one block, so
    that the stage runs it in its own loop (runPipelinedOversampling's companion). The stage
    sets `taken` when it did; otherwise the owner runs the block itself. */
struct DryCompanion
{
    OversamplingAlignment& alignment;
    float* left;
    float* right; // unused when mono
    bool stereo;
    bool taken = false;
};
} // namespace trakvel
