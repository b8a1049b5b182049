#include "CrunchBoxStages.h"

#include "KnobLaws.h"

namespace trakvel
{
namespace
{
constexpr double kGainPotOhms = 100000.0;
constexpr double kToneSeriesOhms = 100.0;
constexpr double kTonePotOhms = 10000.0;
} // namespace

AnalogDesign<4> CrunchBoxGainStageMK2::analogDesign() const
{
    const double ra = static_cast<double> (knobValue) * kGainPotOhms;
    const double rb = static_cast<double> (1.0f - knobValue) * kGainPotOhms;

    AnalogDesign<4> d;
    d.denominator = { -1.0,
                      -0.00132 - 1e-10 * ra - 1e-7 * rb,
                      -3.42e-7 - 1.32e-13 * ra - 3.2e-11 * rb - 1e-17 * ra * rb,
                      -2.2e-11 - 3.42e-17 * ra - 2.2e-15 * rb - 3.2e-21 * ra * rb,
                      -2.2e-21 * ra - 2.2e-25 * ra * rb };
    d.numerator = { 0.0, 0.1, 2.2e-5 + 2.201e-8 * ra, 2.2e-15 * ra, 0.0 };
    return d;
}

AnalogDesign<2> CrunchBoxToneStage::analogDesign() const
{
    const double r = kToneSeriesOhms + kTonePotOhms * (1.0 - static_cast<double> (reverseLogTaper (knobValue)));

    AnalogDesign<2> d;
    d.denominator = { 1.0, 0.0003234 + 6.1e-8 * r, 1.26126e-11 * r };
    d.numerator = { 1.0, 0.0001034, 0.0 };
    return d;
}
} // namespace trakvel
