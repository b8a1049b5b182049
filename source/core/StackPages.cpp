#include "StackPages.h"

namespace trakvel
{
namespace
{
    constexpr std::size_t kPageBytes = 4096; // the smallest page size of the platforms built for
}

[[gnu::noinline]] void touchStackPages() noexcept
{
    [[maybe_unused]] volatile unsigned char reserve[kStackReserveBytes];
    for (std::size_t i = 0; i < kStackReserveBytes; i += kPageBytes)
        reserve[i] = 0;
}
} // namespace trakvel
