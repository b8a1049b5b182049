#pragma once

namespace trakvel
{
/** Root of every object that touches audio samples.

    Holds the sample rate (44100 Hz until told otherwise). Every derived object keeps the same split of duties:
    - clearState() drops the signal history (filter memories, delay lines);
    - resetSmoothing() puts control smoothing back to its start, so the next settings apply at once;
    - update() recomputes derived values from the current settings.
    reset() is always clearState() followed by resetSmoothing(). No operation allocates or locks. */
class DspBase
{
public:
    virtual ~DspBase() = default;

    virtual void setSampleRate (float rate) { sampleRate = rate; }
    float getSampleRate() const { return sampleRate; }

    /** Clears the history, then resets smoothing; derived classes cannot change this order. */
    virtual void reset() final
    {
        clearState();
        resetSmoothing();
    }

    virtual void clearState() {}
    virtual void resetSmoothing() {}
    virtual void update() {}

protected:
    DspBase() = default;
    DspBase (const DspBase&) = default;
    DspBase& operator= (const DspBase&) = default;

    float sampleRate = 44100.0f;
};
} // namespace trakvel
