#pragma once

#include <array>

#include "dsp/filters/FxSZBase.h"

namespace trakvel
{
/** An analog transfer function numerator(s) / denominator(s) of order N, coefficients of s^0 to
    s^N (constant term first), in double precision. */
template <int N>
struct AnalogDesign
{
    std::array<double, static_cast<std::size_t> (N + 1)> denominator {};
    std::array<double, static_cast<std::size_t> (N + 1)> numerator {};
};

/** A model's filter stage: a circuit whose component values come from the model's knobs.

    Each stage supplies analogDesign(), the transfer function of its circuit at the current knob
    settings; update() hands it to the filter, which glides to the new digital coefficients over
    its ramp length (or applies them at once after resetSmoothing()). Setting a knob value alone
    recomputes nothing. */
template <int N>
class CircuitStage : public FxSZBaseOrder<N>
{
public:
    virtual AnalogDesign<N> analogDesign() const = 0;

    void update() override
    {
        const auto design = analogDesign();
        this->setAnalogCoefficients (design.denominator.data(), design.numerator.data());
    }
};
} // namespace trakvel
