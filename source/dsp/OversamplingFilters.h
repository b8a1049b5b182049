#pragma once

#include <array>

#include "DoublePair.h"
#include "OversamplingCoefficients.h"

namespace trakvel
{
/** The up (anti-imaging) and down (anti-aliasing) lowpass of an oversampled section, for two
    channels: one coefficient set and four histories (up and down, first and second channel).

    One filter step on v, in double precision and in exactly this order:
        s = (v + x14) b0 + (x1 + x13) b1 + ... + (x6 + x8) b6 + x7 b7
        s = s - a1 y1 - a2 y2 - ... - a14 y14
        y = (s + 1e-20) - 1e-20
    The histories are mirrored ring buffers, so a step writes two slots instead of shifting 28
    values; the two channels sit side by side so a stereo step runs both in one pass of SSE2 pair
    arithmetic, each lane bit for bit the scalar result. Allocation-free. */
class OversamplingFilters
{
public:
    static constexpr int kOrder = kOversamplingFilterOrder;

    OversamplingFilters() { load (oversamplingCoefficientsForExponent (0)); }

    void load (const OversamplingCoefficients& coefficients);

    /** Zeroes all four histories. */
    void clear();

    void upFilter (double& v) { v = stepScalar (upHistory, 0, v); }
    void downFilter (double& v) { v = stepScalar (downHistory, 0, v); }

    void upFilterPair (double& first, double& second)
    {
        alignSecondChannel();
        const auto result = stepPair (upHistory, DoublePair::of (first, second));
        first = result.first();
        second = result.second();
    }

    void downFilterPair (double& first, double& second)
    {
        alignSecondChannel();
        const auto result = stepPair (downHistory, DoublePair::of (first, second));
        first = result.first();
        second = result.second();
    }

    /** Brings the second channel's rings to the first channel's slot position (they part when
        mono processing has run); call once before a run of the pair steps below. */
    void alignSecondChannel();

    /** Pair steps for hot loops; the channels must be aligned. */
    DoublePair upFilterAligned (DoublePair v) { return stepPair (upHistory, v); }
    DoublePair downFilterAligned (DoublePair v) { return stepPair (downHistory, v); }

private:
    static constexpr int kChannels = 2;
    static constexpr int kSlots = 2 * kOrder; // every value stored twice: slot i and slot i + kOrder
    static constexpr double kFlushOffset = 1e-20;

    struct History
    {
        alignas (16) std::array<double, kSlots * kChannels> inputs {};
        alignas (16) std::array<double, kSlots * kChannels> outputs {};
        std::array<int, kChannels> position {}; // slot that holds x1 and y1 of each channel
    };

    static void alignChannel (History& history);

    double stepScalar (History& h, int channel, double v)
    {
        const int p = h.position[static_cast<std::size_t> (channel)];
        const double* x = h.inputs.data() + p * kChannels + channel;
        const double* y = h.outputs.data() + p * kChannels + channel;
        const auto& b = coefficients.numerator;
        const auto& a = coefficients.denominator;
        auto X = [x] (int k) { return x[(k - 1) * kChannels]; };
        auto Y = [y] (int k) { return y[(k - 1) * kChannels]; };

        double s = (v + X (14)) * b[0] + (X (1) + X (13)) * b[1] + (X (2) + X (12)) * b[2] + (X (3) + X (11)) * b[3]
                   + (X (4) + X (10)) * b[4] + (X (5) + X (9)) * b[5] + (X (6) + X (8)) * b[6] + X (7) * b[7];
        for (int k = 1; k <= kOrder; ++k)
            s = s - a[static_cast<std::size_t> (k - 1)] * Y (k);
        const double out = (s + kFlushOffset) - kFlushOffset;

        const int q = (p == 0 ? kOrder : p) - 1;
        h.inputs[static_cast<std::size_t> (q * kChannels + channel)] = v;
        h.inputs[static_cast<std::size_t> ((q + kOrder) * kChannels + channel)] = v;
        h.outputs[static_cast<std::size_t> (q * kChannels + channel)] = out;
        h.outputs[static_cast<std::size_t> ((q + kOrder) * kChannels + channel)] = out;
        h.position[static_cast<std::size_t> (channel)] = q;
        return out;
    }

    DoublePair stepPair (History& h, DoublePair v)
    {
        const int p = h.position[0];
        const double* x = h.inputs.data() + p * kChannels;
        const double* y = h.outputs.data() + p * kChannels;
        auto X = [x] (int k) { return DoublePair::load (x + (k - 1) * kChannels); };
        auto Y = [y] (int k) { return DoublePair::load (y + (k - 1) * kChannels); };
        auto B = [this] (int k) { return DoublePair::load (numeratorPairs.data() + k * kChannels); };
        auto A = [this] (int k) { return DoublePair::load (denominatorPairs.data() + (k - 1) * kChannels); };

        DoublePair s = (v + X (14)) * B (0) + (X (1) + X (13)) * B (1) + (X (2) + X (12)) * B (2)
                       + (X (3) + X (11)) * B (3) + (X (4) + X (10)) * B (4) + (X (5) + X (9)) * B (5)
                       + (X (6) + X (8)) * B (6) + X (7) * B (7);
        for (int k = 1; k <= kOrder; ++k)
            s = s - A (k) * Y (k);
        const DoublePair flush = DoublePair::broadcast (kFlushOffset);
        const DoublePair out = (s + flush) - flush;

        const int q = (p == 0 ? kOrder : p) - 1;
        v.store (h.inputs.data() + q * kChannels);
        v.store (h.inputs.data() + (q + kOrder) * kChannels);
        out.store (h.outputs.data() + q * kChannels);
        out.store (h.outputs.data() + (q + kOrder) * kChannels);
        h.position[0] = q;
        h.position[1] = q;
        return out;
    }

    OversamplingCoefficients coefficients {};
    alignas (16) std::array<double, (kOrder / 2 + 1) * kChannels> numeratorPairs {};
    alignas (16) std::array<double, kOrder * kChannels> denominatorPairs {};
    History upHistory;
    History downHistory;
};
} // namespace trakvel
