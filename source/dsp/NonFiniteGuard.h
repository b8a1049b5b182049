#pragma once

#include <algorithm>

namespace trakvel
{
/** True when every sample is finite (x * 0 is 0 for finite x, NaN for NaN and infinity). */
inline bool allFinite (const float* samples, int n) noexcept
{
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += samples[i] * 0.0f;
    return sum == 0.0f;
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
