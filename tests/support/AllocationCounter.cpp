#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(_WIN32)
 #include <malloc.h>
#endif

// Sanitizer runtimes bring their own operator new and delete; there the counter counts nothing.
#if defined(__has_feature)
 #if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
  #define TRAKVEL_SANITIZER_OWNS_NEW 1
 #endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
 #define TRAKVEL_SANITIZER_OWNS_NEW 1
#endif

namespace
{
thread_local int* activeCounter = nullptr;
} // namespace

#if ! TRAKVEL_SANITIZER_OWNS_NEW
namespace
{
void noteAllocation() noexcept
{
    if (activeCounter != nullptr)
        ++*activeCounter;
}

void* allocate (std::size_t size)
{
    noteAllocation();
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Windows' C runtime has no aligned_alloc; its aligned blocks come from and go back to
// _aligned_malloc and _aligned_free.
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);
#if defined(_WIN32)
    if (auto* p = ::_aligned_malloc (size == 0 ? 1 : size, align))
#else
    if (auto* p = std::aligned_alloc (align, (size + align - 1) / align * align))
#endif
        return p;
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p != nullptr)
        noteAllocation();
    std::free (p);
}

void releaseAligned (void* p) noexcept
{
#if defined(_WIN32)
    if (p != nullptr)
        noteAllocation();
    ::_aligned_free (p);
#else
    release (p);
#endif
}
} // namespace
#endif

namespace trakvel::testing
{
ScopedAllocationCount::ScopedAllocationCount() : previous (activeCounter) { activeCounter = &count; }
ScopedAllocationCount::~ScopedAllocationCount() { activeCounter = previous; }

#if TRAKVEL_SANITIZER_OWNS_NEW
bool ScopedAllocationCount::isAvailable() { return false; }
#else
bool ScopedAllocationCount::isAvailable() { return true; }
#endif
} // namespace trakvel::testing

#if ! TRAKVEL_SANITIZER_OWNS_NEW

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
#endif
