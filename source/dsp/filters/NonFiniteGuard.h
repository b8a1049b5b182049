#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace trakvel
{
/** True when every sample is finite: no sample has all exponent bits set (infinity or NaN). The
    test is on the bits, with no dependence from one sample to the next, so it runs many samples
    per instruction. */
inline bool allFinite (const float* samples, int n) noexcept
{
    constexpr std::uint32_t kExponentBits = 0x7f800000u;
    std::uint32_t notFinite = 0;
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        notFinite |= (bits & kExponentBits) == kExponentBits ? 1u : 0u;
    }
    return notFinite == 0;
}

/** Clears an object's history and silences its block when its output is not finite: one NaN or
    infinity from upstream would otherwise stay in the recursive filters for good. Answers whether
    it did. right may be null (mono). */
template <typename Object>
bool silenceIfNotFinite (Object& object, float* left, float* right, int n) noexcept
{
    if (allFinite (left, n) && (right == nullptr || allFinite (right, n)))
        return false;

    object.clearState();
    std::fill_n (left, n, 0.0f);
    if (right != nullptr)
        std::fill_n (right, n, 0.0f);
    return true;
}
} // namespace trakvel
