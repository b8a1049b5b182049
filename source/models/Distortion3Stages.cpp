#include "Distortion3Stages.h"

#include "KnobLaws.h"

namespace trakvel
{
namespace
{
constexpr double kGainPotOhms = 1000000.0;
constexpr double kTonePotOhms = 20000.0;
} // namespace

AnalogDesign<3> Distortion3GainStage::analogDesign() const
{
    const double r = kGainPotOhms * static_cast<double> (logTaper (knobValue));

    AnalogDesign<3> d;
    d.denominator = { 1.0, 0.00202396 + 1.2e-10 * r, 4.039992e-7 + 2.424e-13 * r, 1.56816e-12 + 4.752e-17 * r };
    d.numerator = { 0.0, 0.0018, 6.343128e-6 + 1.80216e-10 * r, 1.56816e-12 + 4.752e-17 * r };
    return d;
}

AnalogDesign<3> Distortion3FilterStage::analogDesign() const
{
    const double t = static_cast<double> (toneTaper (knobValue));
    const double ra = kTonePotOhms * t;
    const double rb = kTonePotOhms * (1.0 - t);

    AnalogDesign<3> d;
    d.denominator = { 9400.0 * (ra + rb),
                      3.225516 * ra + 3.821946 * rb + 0.0002538 * ra * rb,
                      2.678286587e-4 * ra + 3.990432587e-4 * rb + 8.386821e-8 * ra * rb,
                      2.898530514e-9 * (ra + rb) + 6.1670862e-12 * ra * rb };
    d.numerator = { 4700.0 * (ra + rb),
                    2.362643 * ra + 1.093643 * rb + 0.0001269 * ra * rb,
                    1.312146e-5 * (ra + rb) + 2.7918e-8 * ra * rb,
                    0.0 };
    return d;
}
} // namespace trakvel
