#pragma once

#include <cmath>

// The two stepped controls travel as normalised floats: the pedal model as index / 4 and the
// oversampling factor 2^k as the float nearest k / 3. This header is the one place that turns an
// index into its value and a value back into an index. It sits at the bottom of the source tree so
// that the parameters, the processing path, the models, the editor and the renderer all share it.
namespace trakvel
{
inline constexpr int kNumModels = 5;
inline constexpr int kNumOversamplingFactors = 4;

/** The value of model index `index` (fractional indices from preset files included): index / 4. */
constexpr float modelValue (float index) { return index / 4.0f; }

/** The value of oversampling index `index`: the float nearest index / 3 (0.33333334f for 1,
    0.6666667f for 2). */
constexpr float oversamplingValue (float index) { return index / 3.0f; }

namespace detail
{
    /** ceil(scaled) limited to 0..maxIndex; NaN and negative values give 0. */
    inline int clampedCeilIndex (float scaled, int maxIndex)
    {
        const auto k = std::ceil (scaled);

        if (! (k > 0.0f))
            return 0;

        return k >= float (maxIndex) ? maxIndex : int (k);
    }
} // namespace detail

/** The pedal model index a value selects: ceil(4 v) in single precision, limited to the five
    models (values outside 0..1 and NaN never select a model that is not there). */
inline int modelIndexFor (float value) { return detail::clampedCeilIndex (4.0f * value, kNumModels - 1); }

/** The oversampling index (factor 2^index) a value selects: ceil(3 v) in single precision, limited
    to the four factors. The values oversamplingValue(k) select k. */
inline int oversamplingIndexFor (float value) { return detail::clampedCeilIndex (3.0f * value, kNumOversamplingFactors - 1); }
} // namespace trakvel
