#pragma once

#include <array>

namespace trakvel
{
/** Order of the oversampling lowpass (14th-order elliptic-type, band edge at the host's Nyquist). */
inline constexpr int kOversamplingFilterOrder = 14;

/** One oversampling lowpass: numerator b0..b7 (symmetric, b[14-k] = b[k]) and denominator a1..a14
    (a0 = 1). */
struct OversamplingCoefficients
{
    std::array<double, kOversamplingFilterOrder / 2 + 1> numerator;
    std::array<double, kOversamplingFilterOrder> denominator;
};

/** The lowpass for oversampling exponent 1, 2 or 3 (factor 2, 4, 8); all zeros for any other
    exponent, including 0, where the filters are off. */
const OversamplingCoefficients& oversamplingCoefficientsForExponent (int exponent);

/** Caps an oversampling exponent by the host rate so that the running rate stays at most about
    384 kHz: at most 2 from 68100 Hz, 1 from 136200 Hz and 0 from 272400 Hz. */
int limitOversamplingExponent (int exponent, float hostRate);

/** Sub-samples per host sample for an exponent: 2^e for 0 to 3, 1 for anything else. */
int oversamplingFactorForExponent (int exponent);
} // namespace trakvel
