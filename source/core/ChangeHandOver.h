#pragma once

#include <array>
#include <atomic>

namespace trakvel
{
class ModuleModel;

/** A deferred change of the pedal model and oversampling factor on its way from the change
    scheduler's driver (the message thread in the plug-in) to the audio thread. */
struct DeferredChange
{
    int model = 0;
    int oversampling = 0;
    /** The instance of the incoming model that the driver has prepared (reset, the knob values
        below, the oversampling value, updateAllParameters), one the audio thread does not hold:
        the audio thread only takes it up. Null when the change keeps the model faded in. */
    ModuleModel* incoming = nullptr;
    /** Distortion, Tone and Level as the incoming model was prepared with them; the audio thread
        forwards whatever it has forwarded since. */
    std::array<float, 3> knobs {};
};

/** One slot between exactly one driver thread and the audio thread, which neither locks nor
    waits. The driver posts only into an empty slot; the audio thread applies the change at the
    start of a block and then marks it taken, which empties the slot again.

    Memory order: post() writes the change, then marks the slot full (release); pending() sees it
    full (acquire), so the audio thread reads the whole change and everything the driver did
    before posting it (the incoming model's preparation). markTaken() empties the slot (release)
    after the audio thread has applied the change, so a driver that sees it empty (isEmpty(),
    acquire) also sees everything the audio thread did until then, its last use of an instance
    that the change put out of use among it. */
class ChangeHandOver
{
public:
    /** Driver: true when the last change posted has been taken (or none was). */
    bool isEmpty() const noexcept { return ! full.load (std::memory_order_acquire); }

    /** Driver, only while isEmpty(). */
    void post (const DeferredChange& next) noexcept
    {
        change = next;
        full.store (true, std::memory_order_release);
    }

    /** Audio thread: the change posted and not yet taken, or null. */
    const DeferredChange* pending() const noexcept { return full.load (std::memory_order_acquire) ? &change : nullptr; }

    /** Audio thread, after applying the pending change. */
    void markTaken() noexcept { full.store (false, std::memory_order_release); }

    /** Preparation, while neither thread uses the slot: forgets a change not yet taken. */
    void clear() noexcept { full.store (false, std::memory_order_relaxed); }

private:
    DeferredChange change;
    std::atomic<bool> full { false };
};
} // namespace trakvel
