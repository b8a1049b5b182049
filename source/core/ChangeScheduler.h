#pragma once

#include <array>
#include <atomic>
#include <optional>

#include "ProcessingPath.h"
#include "models/PedalModel.h"

namespace trakvel
{
/** When a change of the pedal model or the oversampling factor reaches the audio path, and when
    each pedal finishes its oversampling hand-over (mute, apply, fade in).

    The policy, written once for the plug-in and the offline renderer:
    - a requested change is handed to the audio path (ProcessingPath::postDeferredChange)
      kDeferralSeconds after the latest request; a new request restarts the wait;
    - every kHandOverPeriodSeconds each pedal is offered to finish its oversampling change
      (PedalModel::finishOversamplingChange), which it does once it has gone silent;
    - at every tick each pedal is offered to load a table solved in the background
      (PedalModel::stageSolvedTable), for the audio thread to swap in.

    Time is whatever clock the driver ticks with, in seconds: the plug-in's message-thread timer
    ticks with the wall clock every kTickPeriodMs; the renderer ticks with audio time between blocks.

    Threads: requestChange() may come from any thread (host automation arrives on the audio thread)
    and only sets an atomic. Everything else runs on the driver's thread (the message thread in the
    plug-in), never beside another call of its own. */
class ChangeScheduler
{
public:
    /** Both instances of every pedal model (ProcessingPath::Instances). */
    using Pedals = std::array<PedalModel*, 2 * kNumModels>;

    static constexpr double kDeferralSeconds = 0.05;
    static constexpr double kHandOverPeriodSeconds = 0.1;
    static constexpr int kTickPeriodMs = 10;

    ChangeScheduler (ProcessingPath& path, const Pedals& pedals);

    /** Any thread: the model or the oversampling value changed. */
    void requestChange() noexcept;

    /** Driver: starts the clock at `now`, forgetting requests and deferred changes (preparation
        takes the live values directly). The first hand-over tick is one period later. */
    void start (double now) noexcept;

    /** Driver: takes the requests made since the last call as made at `now` (the wait restarts). */
    void noteRequests (double now) noexcept;

    /** Driver: notes requests at `now`, hands a change whose wait has run out to the audio path and
        offers the pedals their hand-over when its period has come round. */
    void tick (double now) noexcept;

    /** Driver, or preparation after the models are prepared: offers each pedal to load a table
        solved in the background, unless the audio thread has yet to take a change handed over.
        The incoming model then plays its first block on the table it was prepared with and takes
        a solved one from a later tick on: staged right after its preparation, the table would be
        swapped in a block earlier, which changes the sound. */
    void offerSolvedTables() noexcept;

    /** Driver: hands the live model and oversampling choice to the audio path at once (which
        prepares the incoming model on this thread), or at the next tick while the audio thread
        has not yet taken the change handed over before. The spare instance of a switch back is
        offered its solved table at once (see the definition). */
    void postNow() noexcept;

    /** A request not yet taken, or a change waiting for its delay. Driver thread. */
    bool isChangePending() const noexcept;

private:
    ProcessingPath& path;
    const Pedals pedals;

    /** Written by any thread that changed the model or oversampling; taken by the driver. */
    std::atomic<bool> changeRequested { false };

    // Driver thread only.
    std::optional<double> changeDue;
    double nextHandOver = kHandOverPeriodSeconds;
};
} // namespace trakvel
