#pragma once

#include <cstddef>

namespace trakvel
{
/** The most stack that one processBlock takes, with room to spare: the deepest code path (a
    pedal's loops at any factor and layout, a cross-fade) stays well inside it. */
inline constexpr std::size_t kStackReserveBytes = 64 * 1024;

/** Writes to every page of the kStackReserveBytes of stack below the caller's frame, so that the
    calling thread's later calls, down to that depth, take no page fault when they first go that
    deep (the system maps a thread's stack page by page as it first grows into it). The audio
    thread runs it in the first block after preparation. Allocation-free. */
void touchStackPages() noexcept;
} // namespace trakvel
