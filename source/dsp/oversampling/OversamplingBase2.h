#pragma once

#include "OversamplingFilters.h"

namespace trakvel
{
struct DryCompanion;

/** The oversampling machinery mixed into every diode clipping stage: the requested and active
    exponent (factor 2^e), the running rate inside the section, and the up and down lowpass of
    the active factor for two channels.

    Contract: the owner stores the host rate with setBaseRate(); setOversamplingExponent() only
    records a request; limitExponentToRate() caps it by the host rate (in place) and derives the
    running rate; applyOversampling() makes the requested exponent active, loads its filter and
    clears the histories. While the active exponent is 0 filtering is off (isOversamplingEnabled),
    and the owner runs its host-rate loop, which does not touch the filters. */
class OversamplingBase2
{
public:
    OversamplingBase2();
    virtual ~OversamplingBase2() = default;

    void clearOversamplerState();
    void setOversamplingExponent (int exponent) { requestedExponent = exponent; }
    void limitExponentToRate();
    virtual void applyOversampling();

    /** Lends the dry path's alignment for the next block only (see DryCompanion); the stage
        runs it in its own loop when its factor and layout match. Audio thread. */
    void lendCompanion (DryCompanion* companion) { lentCompanion = companion; }

    int getRequestedOversamplingExponent() const { return requestedExponent; }
    int getActiveOversamplingExponent() const { return activeExponent; }
    bool isOversamplingEnabled() const { return enabled; }

protected:
    void setBaseRate (float hostRate) { baseRate = hostRate; }

    OversamplingFilters filters;
    DryCompanion* lentCompanion = nullptr;

private:
    friend struct OversamplingBase2Probe;
    int requestedExponent = 0;
    int activeExponent = 0;
    bool enabled = false;
    float baseRate = 44100.0f;
    float runningRate = 44100.0f;
};
} // namespace trakvel
