#include "OversamplingFilters.h"

namespace trakvel
{
void OversamplingFilters::load (const OversamplingCoefficients& newCoefficients)
{
    coefficients = newCoefficients;
    for (std::size_t k = 0; k < coefficients.numerator.size(); ++k)
        numeratorPairs[2 * k] = numeratorPairs[2 * k + 1] = coefficients.numerator[k];
    for (std::size_t k = 0; k < coefficients.denominator.size(); ++k)
        denominatorPairs[2 * k] = denominatorPairs[2 * k + 1] = coefficients.denominator[k];
}

void OversamplingFilters::clear()
{
    upHistory = {};
    downHistory = {};
}

void OversamplingFilters::alignSecondChannel()
{
    alignChannel (upHistory);
    alignChannel (downHistory);
}

void OversamplingFilters::alignChannel (History& h)
{
    const int target = h.position[0];
    const int source = h.position[1];
    if (target == source)
        return;

    std::array<double, kOrder> inputs {}, outputs {};
    for (int k = 0; k < kOrder; ++k)
    {
        inputs[static_cast<std::size_t> (k)] = h.inputs[static_cast<std::size_t> ((source + k) * kChannels + 1)];
        outputs[static_cast<std::size_t> (k)] = h.outputs[static_cast<std::size_t> ((source + k) * kChannels + 1)];
    }
    for (int k = 0; k < kOrder; ++k)
    {
        const int slot = (target + k) % kOrder;
        for (int mirror : { slot, slot + kOrder })
        {
            h.inputs[static_cast<std::size_t> (mirror * kChannels + 1)] = inputs[static_cast<std::size_t> (k)];
            h.outputs[static_cast<std::size_t> (mirror * kChannels + 1)] = outputs[static_cast<std::size_t> (k)];
        }
    }
    h.position[1] = target;
}
} // namespace trakvel
