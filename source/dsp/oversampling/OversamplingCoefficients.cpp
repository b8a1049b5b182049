/*
 * Holds the fixed lowpass tables and maps an exponent to its table, its factor and its cap at a
 * given host rate. The lookups keep no state, and an exponent outside 0 to 3 is treated by the
 * table and factor lookups like 0.
 */
#include "OversamplingCoefficients.h"

namespace trakvel
{
namespace
{
// Lowpass for factor 2 (exponent 1).
constexpr OversamplingCoefficients kFactor2 {
    { 0.0028462845327064832, 0.010886888726810586, 0.03284602624029028, 0.07005326193424206, 0.12429612759295457,
      0.18209711240133666, 0.22858661889107285, 0.24586174381077103 },
    { -3.1840752213550263, 8.637634353359518, -15.368514642542806, 23.268983350791885, -27.742059171359163,
      28.32373566233029, -23.85694698324243, 17.09021028805063, -10.109781367028354, 4.942072900907159,
      -1.915983578719957, 0.5657188700588368, -0.11415132552863701, 0.01224324872765361 }
};

// Lowpass for factor 4 (exponent 2).
constexpr OversamplingCoefficients kFactor4 {
    { 0.00021791096865603215, -0.0011303776982491286, 0.003312494566371748, -0.006495390037302025,
      0.009661145993927195, -0.011523528582026734, 0.012106236912391972, -0.012072258839873609 },
    { -9.963639453133228, 47.82777499025539, -145.98118315416983, 315.60553821166127, -510.2008881204604,
      634.9992887824305, -617.4018375018146, 470.82046995089826, -280.0511622546579, 127.84371802259118,
      -43.421073740106515, 10.371309926711554, -1.5594949753264877, 0.11140404052839488 }
};

// Lowpass for factor 8 (exponent 3); the least precise set (DC gain about 2e-4 off).
constexpr OversamplingCoefficients kFactor8 {
    { 2.7041144637563127e-05, -0.00026356116955055626, 0.0012305886506587113, -0.003662500729112032,
      0.007826542436558536, -0.012859889323169725, 0.01699960034655677, -0.01859562647954075 },
    { -12.433714309750538, 72.27151281998046, -260.2351045712937, 648.3978577914551, -1182.3550704286988,
      1626.9986157920805, -1716.110051959284, 1394.0895280822358, -867.8970934340031, 407.5717985779166,
      -139.99272241543122, 33.24480021917602, -4.885552597652736, 0.3351964495031028 }
};

// With every coefficient zero, a filter step turns finite input into 0 instead of passing it
// through, so callers have to bypass the filters at exponent 0.
constexpr OversamplingCoefficients kFiltersOff {};

// Each limit is the lowest host rate at which the named factor becomes the largest allowed; the
// rate itself already belongs to the capped band.
constexpr float kFactor4FromHz = 68100.0f;
constexpr float kFactor2FromHz = 136200.0f;
constexpr float kFactor1FromHz = 272400.0f;
} // namespace

const OversamplingCoefficients& oversamplingCoefficientsForExponent (int exponent)
{
    switch (exponent)
    {
        case 1: return kFactor2;
        case 2: return kFactor4;
        case 3: return kFactor8;
        default: return kFiltersOff;
    }
}

// The bands do not overlap, and an exponent already within its cap falls through unchanged. A
// request of 3 stays 3 at 48000 Hz, becomes 2 at 88200 Hz, 1 at 192000 Hz and 0 at 384000 Hz.
int limitOversamplingExponent (int exponent, float hostRate)
{
    if (hostRate >= kFactor4FromHz && hostRate < kFactor2FromHz && exponent > 2)
        return 2;
    if (hostRate >= kFactor2FromHz && hostRate < kFactor1FromHz && exponent > 1)
        return 1;
    if (hostRate >= kFactor1FromHz)
        return exponent < 0 ? exponent : 0;
    return exponent;
}

int oversamplingFactorForExponent (int exponent)
{
    // The range test also keeps negative exponents away from the shift, where they would be
    // undefined behaviour.
    return exponent >= 0 && exponent <= 3 ? 1 << exponent : 1;
}
} // namespace trakvel
