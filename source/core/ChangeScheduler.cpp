#include "ChangeScheduler.h"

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
}

void ChangeScheduler::postNow() noexcept
{
    path.postDeferredChange();
    changeDue.reset();
}

bool ChangeScheduler::isChangePending() const noexcept
{
    return changeDue.has_value() || changeRequested.load (std::memory_order_acquire);
}
} // namespace trakvel
