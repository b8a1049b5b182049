#include "DS1Stages.h"

#include "KnobLaws.h"

namespace trakvel
{
namespace
{
constexpr float kGainPotOhms = 100000.0f;
constexpr double kGainSeriesOhms = 104700.0;
constexpr double kTonePotOhms = 20000.0;
} // namespace

AnalogDesign<2> DS1InputStage::analogDesign() const
{
    AnalogDesign<2> d;
    d.denominator = { 1.0, 0.051925, 1.16325e-5 };
    d.numerator = { 0.0, 0.0, -0.0006627 };
    return d;
}

AnalogDesign<3> DS1GainStage::analogDesign() const
{
    const double r = static_cast<double> (reverseLogTaper (knobValue) * kGainPotOhms);
    const double q = kGainSeriesOhms - r;

    AnalogDesign<3> d;
    d.denominator = { 1.0,
                      0.0068 + 4.7e-7 * q + 1e-10 * r,
                      3.196e-9 * q + 6.8e-13 * r + 4.7e-17 * q * r,
                      3.196e-19 * q * r };
    d.numerator = { 0.0, 0.0068, 3.196e-9 * q + 3.19668e-9 * r, 3.196e-19 * q * r };
    return d;
}

AnalogDesign<2> DS1ToneStage::analogDesign() const
{
    const double ra = static_cast<double> (knobValue) * kTonePotOhms;
    const double rb = kTonePotOhms - ra;

    AnalogDesign<2> d;
    d.denominator = { 13600.0 + ra + rb, 6.29952 + 0.000878 * (ra + rb), 0.0002238016 + 1.3464e-7 * (ra + rb) };
    d.numerator = { 6800.0 + rb, 1.3464 + 0.0001496 * ra + 0.000198 * rb, 1.01728e-7 * ra };
    return d;
}
} // namespace trakvel
