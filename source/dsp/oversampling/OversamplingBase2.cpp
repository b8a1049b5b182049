/*
 * Turns a requested oversampling exponent into a running rate, loaded coefficients and cleared
 * histories, with the rate cap applied as a separate step beforehand.
 */
#include "OversamplingBase2.h"

namespace trakvel
{
OversamplingBase2::OversamplingBase2()
{
    clearOversamplerState();
}

void OversamplingBase2::clearOversamplerState()
{
    filters.clear();
}

void OversamplingBase2::limitExponentToRate()
{
    // The request is overwritten: 3 at 96000 Hz becomes 2, giving a running rate of 384000 Hz.
    requestedExponent = limitOversamplingExponent (requestedExponent, baseRate);
    runningRate = static_cast<float> (oversamplingFactorForExponent (requestedExponent)) * baseRate;
}

void OversamplingBase2::applyOversampling()
{
    filters.load (oversamplingCoefficientsForExponent (requestedExponent));
    activeExponent = requestedExponent;
    enabled = activeExponent != 0;
    clearOversamplerState();
}
} // namespace trakvel
