#pragma once

#include <array>

#include "DoublePair.h"

namespace trakvel
{
namespace pipelined
{
    /** runPipelinedOversampling for one factor known at compile time, so its loops unroll. */
    template <int factor, typename T, typename Read, typename Write, typename Up, typename Shape, typename Down, typename UpDown>
    [[gnu::always_inline]] inline void run (int numSamples, Read read, Write write, Up up, Shape shape, Down down, UpDown upDown)
    {
        if (numSamples <= 0)
            return;

        const T gain = splat<T> (static_cast<double> (factor));
        const T zero = splat<T> (0.0);
        std::array<T, static_cast<std::size_t> (factor)> upped;

        for (int k = 0; k < factor; ++k)
            upped[static_cast<std::size_t> (k)] = up (k == 0 ? gain * read (0) : zero);
        shape (upped.data(), factor);

        for (int n = 1; n < numSamples; ++n)
        {
            const T input = gain * read (n);
            T out = zero;
            for (int k = 0; k < factor; ++k)
            {
                auto& slot = upped[static_cast<std::size_t> (k)];
                T filtered;
                upDown (k == 0 ? input : zero, slot, slot, filtered);
                if (k == 0)
                    out = filtered;
            }
            shape (upped.data(), factor);
            write (n - 1, out);
        }

        T out = zero;
        for (int k = 0; k < factor; ++k)
        {
            const T filtered = down (upped[static_cast<std::size_t> (k)]);
            if (k == 0)
                out = filtered;
        }
        write (numSamples - 1, out);
    }
} // namespace pipelined

/** One block through an oversampled section: zero stuffing by `factor` (2, 4 or 8), `up` (the up
    filter), `shape (values, count)` (whatever runs at the running rate between the filters, on one
    host sample's sub-samples in order, in place), `down` (the down filter), then decimation.
    Software-pipelined by one host sample: while the sub-samples of host sample n go through `up`,
    those of sample n-1 go through `down`; `upDown (a, b, upped, filtered)` steps both filters at
    once (upped = up (a), filtered = down (b), as two steps or one wide step), and the shaping of
    sample n follows its up steps, beside the next sample's. Each element still takes its
    sub-samples strictly in order, so the result is bit for bit that of the plain chain; the
    recursions merely run side by side. Reads sample n before writing sample n-1, so it works in
    place. Always inlined, so that a caller compiled for a wider instruction set runs all of it
    with that set. */
template <typename T, typename Read, typename Write, typename Up, typename Shape, typename Down, typename UpDown>
[[gnu::always_inline]] inline void runPipelinedOversampling (int numSamples, int factor, Read read, Write write, Up up,
                                                             Shape shape, Down down, UpDown upDown)
{
    switch (factor)
    {
        case 2: return pipelined::run<2, T> (numSamples, read, write, up, shape, down, upDown);
        case 4: return pipelined::run<4, T> (numSamples, read, write, up, shape, down, upDown);
        case 8: return pipelined::run<8, T> (numSamples, read, write, up, shape, down, upDown);
        default: return pipelined::run<1, T> (numSamples, read, write, up, shape, down, upDown);
    }
}

/** read and write of runPipelinedOversampling for two channels of floats. */
inline auto readStereo (const float* left, const float* right)
{
    return [left, right] (int n) { return DoublePair::of (static_cast<double> (left[n]), static_cast<double> (right[n])); };
}

inline auto writeStereo (float* left, float* right)
{
    return [left, right] (int n, DoublePair out)
    {
        left[n] = static_cast<float> (out.first());
        right[n] = static_cast<float> (out.second());
    };
}

/** upDown for runPipelinedOversampling from separate up and down steps. */
template <typename T, typename Up, typename Down>
auto sideBySide (Up up, Down down)
{
    return [up, down] (T a, T b, T& upped, T& filtered) mutable
    {
        const T next = up (a);
        filtered = down (b);
        upped = next;
    };
}
} // namespace trakvel
