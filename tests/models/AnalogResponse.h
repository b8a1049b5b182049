#pragma once

#include <complex>
#include <functional>

#include "models/CircuitStage.h"

namespace trakvel::test
{
/** |numerator(jw) / denominator(jw)| of an analog design at a frequency in Hz (0 gives the DC
    gain). */
template <int N>
double analogMagnitude (const AnalogDesign<N>& design, double hz)
{
    const std::complex<double> s (0.0, 2.0 * 3.14159265358979323846 * hz);
    std::complex<double> num = 0.0, den = 0.0, power = 1.0;
    for (int i = 0; i <= N; ++i)
    {
        num += design.numerator[static_cast<std::size_t> (i)] * power;
        den += design.denominator[static_cast<std::size_t> (i)] * power;
        power *= s;
    }
    return std::abs (num / den);
}

/** The magnitude response of a stage whose one knob is set to a value. */
template <typename Stage>
std::function<double (double)> knobResponse (float knob)
{
    return [knob] (double hz)
    {
        Stage stage;
        stage.knobValue = knob;
        return analogMagnitude (stage.analogDesign(), hz);
    };
}

/** The magnitude response of a stage without a knob. */
template <typename Stage>
std::function<double (double)> fixedResponse()
{
    return [] (double hz) { return analogMagnitude (Stage().analogDesign(), hz); };
}
} // namespace trakvel::test
