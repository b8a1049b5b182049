#include "RatStages.h"

#include "KnobLaws.h"

namespace trakvel
{
namespace
{
constexpr double kGainPotOhms = 100000.0;
constexpr double kFilterSeriesOhms = 1500.0;
constexpr double kFilterPotOhms = 100000.0;
constexpr double kFilterFarads = 3.3e-9;
} // namespace

AnalogDesign<3> RatGainStage::analogDesign() const
{
    const double r = kGainPotOhms * static_cast<double> (logTaper (knobValue));

    AnalogDesign<3> d;
    d.denominator = { 1.0, 0.0027354 + 1e-10 * r, 2.721488e-7 + 2.7354e-13 * r, 2.721488e-17 * r };
    d.numerator = { 1.0, 0.0027354 + 6.9001e-6 * r, 2.721488e-7 + 6.27665354e-9 * r, 2.721488e-17 * r };
    return d;
}

AnalogDesign<1> RatFilterStage::analogDesign() const
{
    const double r = kFilterSeriesOhms + kFilterPotOhms * (1.0 - static_cast<double> (reverseLogTaper (knobValue)));

    AnalogDesign<1> d;
    d.denominator = { 1.0, r * kFilterFarads };
    d.numerator = { 1.0, 0.0 };
    return d;
}
} // namespace trakvel
