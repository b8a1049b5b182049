#include "SuperLeadStages.h"

namespace trakvel
{
namespace
{
constexpr float kDrivePotOhms = 1000000.0f;
constexpr float kTonePotOhms = 5000.0f;
constexpr double kLevelPotOhms = 100000.0;
} // namespace

AnalogDesign<3> SuperLeadDriveStage::analogDesign() const
{
    const double ra = static_cast<double> (knobValue * kDrivePotOhms);
    const double rb = static_cast<double> ((1.0f - knobValue) * kDrivePotOhms);

    AnalogDesign<3> d;
    d.denominator = { -1.0, -0.000854 - 4.7e-8 * rb, -2.1656e-7 - 1.8048e-11 * rb, -1.69576e-11 - 1.69576e-15 * rb };
    d.numerator = { 0.0, 0.03854, 8.4788e-6 + 8.4788e-9 * ra, 0.0 };
    return d;
}

AnalogDesign<1> SuperLeadToneStage::analogDesign() const
{
    const double ta = static_cast<double> (toneValue * kTonePotOhms);
    const double tb = (1.0 - static_cast<double> (toneValue)) * static_cast<double> (kTonePotOhms);
    const double la = static_cast<double> (levelValue) * kLevelPotOhms;
    const double lb = (1.0 - static_cast<double> (levelValue)) * kLevelPotOhms;

    AnalogDesign<1> d;
    d.denominator = { la + lb + tb,
                      1.5e-4 * (la + lb + tb) + 1e-7 * (la * ta + la * tb + lb * ta + lb * tb + ta * tb) };
    d.numerator = { la, 1.5e-4 * la + 1e-7 * la * ta };
    return d;
}
} // namespace trakvel
