#pragma once

namespace trakvel::testing
{
/** Counts the heap allocations and frees made by this thread while it is alive: the test binary
    replaces the global operator new and delete, which count only inside such a scope. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    int allocations() const noexcept { return count; }

    /** False in sanitizer builds, whose runtime owns operator new: nothing is counted there. */
    static bool isAvailable();

private:
    int count = 0;
    int* previous = nullptr;
};
} // namespace trakvel::testing
