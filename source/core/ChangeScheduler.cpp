#include "ChangeScheduler.h"

#include <limits>

namespace trakvel
{
ChangeScheduler::ChangeScheduler (ProcessingPath& p, const Pedals& models) : path (p), pedals (models) {}

void ChangeScheduler::requestChange() noexcept { changeRequested.store (true, std::memory_order_release); }

void ChangeScheduler::start (double now) noexcept
{
    changeRequested.store (false, std::memory_order_relaxed);
    changeDue.reset();
    nextHandOver = now + kHandOverPeriodSeconds;
}

void ChangeScheduler::noteRequests (double now) noexcept
{
    if (changeRequested.exchange (false, std::memory_order_acq_rel))
        changeDue = now + kDeferralSeconds;
}

void ChangeScheduler::tick (double now) noexcept
{
    noteRequests (now);

    if (changeDue && now >= *changeDue)
        postNow();

    if (now >= nextHandOver)
    {
        for (auto* pedal : pedals)
            pedal->finishOversamplingChange();

        nextHandOver += kHandOverPeriodSeconds;
    }

    offerSolvedTables();
}

void ChangeScheduler::offerSolvedTables() noexcept
{
    if (! path.isChangeTaken())
        return;

    for (auto* pedal : pedals)
        pedal->stageSolvedTable();
}

void ChangeScheduler::postNow() noexcept
{
    // While the audio thread has not taken the change handed over before, this one waits for
    // the next tick.
    if (! path.postDeferredChange())
    {
        changeDue = -std::numeric_limits<double>::infinity();
        return;
    }
    changeDue.reset();

    // The instance that a switch back drops has played since the tables were offered, and so
    // took the one solved for its rate; its spare, prepared just now, starts on the same table.
    if (const auto* spare = path.getSwitchBackInstance())
        for (auto* pedal : pedals)
            if (pedal == spare)
                pedal->stageSolvedTable();
}

bool ChangeScheduler::isChangePending() const noexcept
{
    return changeDue.has_value() || changeRequested.load (std::memory_order_acquire);
}
} // namespace trakvel
