/*
 * Tests the oversampling filters, the choice of the factor and the alignment of the dry signal.
 * The filters are measured through their impulse response and compared sample by sample with a
 * separate reference filter; the alignment must equal zero stuffing, up filter and down filter run
 * in sequence. An exponent e stands for a factor of 2^e. It is first requested and takes effect
 * only when applied or updated, so the tests keep to that order before they run any samples.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "dsp/oversampling/OversamplingAlignment.h"
#include "dsp/oversampling/OversamplingBase2.h"

#include "support/ReferenceOversamplingFilter.h"
#include "support/TestSignals.h"
#include "support/OversamplingProbes.h"

namespace trakvel
{
namespace
{
using testing::noise;

using ReferenceFilter = testing::ReferenceOversamplingFilter;

/** Reference for the dry alignment: zero stuffing, up filter, down filter, keep every L-th value. */
std::vector<float> referenceAlignment (int exponent, const std::vector<float>& input)
{
    const auto& c = oversamplingCoefficientsForExponent (exponent);
    ReferenceFilter up { c }, down { c };
    const int factor = 1 << exponent;
    std::vector<float> output;
    for (float x : input)
        for (int k = 0; k < factor; ++k)
        {
            // Only one value in `factor` is non-zero after stuffing, which would divide the level
            // by the factor; the gain makes up for it. With factor 4, a constant 1 goes in as 4,
            // 0, 0, 0 and averages 1 again. The zeros must be stepped through as well, since they
            // move both filters on, but only the output at the input's own instant is kept.
            const double y = down.step (up.step (k == 0 ? factor * static_cast<double> (x) : 0.0));
            if (k == 0)
                output.push_back (static_cast<float> (y));
        }
    return output;
}

OversamplingAlignment makeAlignment (float hostRate, int exponent)
{
    OversamplingAlignment alignment;
    alignment.setSampleRate (hostRate);
    alignment.clearState();
    alignment.setOversamplingExponent (exponent);
    // Comes last because the active exponent depends on both the rate and the request: at 96000 Hz
    // a request of 3 becomes 2.
    alignment.update();
    return alignment;
}

/** Exposes the host rate setter and the filters that a diode stage uses. */
class TestOversampler : public OversamplingBase2
{
public:
    explicit TestOversampler (float hostRate) { setBaseRate (hostRate); }
    OversamplingFilters& sectionFilters() { return filters; }
};

/** Magnitude in dB of one filter, from its impulse response, at frequency nu in host-rate units. */
class MeasuredResponse
{
public:
    explicit MeasuredResponse (int exponent) : factor (1 << exponent)
    {
        TestOversampler oversampler (44100.0f);
        oversampler.setOversamplingExponent (exponent);
        // The request alone leaves the active filters as they were, so without this call the
        // impulse would not go through the set for `exponent`.
        oversampler.applyOversampling();
        impulse.resize (1 << 15);
        for (std::size_t n = 0; n < impulse.size(); ++n)
        {
            // A unit impulse without the stuffing gain, so the up filter's own response is
            // measured and its gain at DC should be 1, or 0 dB.
            impulse[n] = oversampler.sectionFilters().upStep (n == 0 ? 1.0 : 0.0);
        }
    }

    double dcGain() const
    {
        double sum = 0.0;
        for (double h : impulse)
            sum += h;
        return sum;
    }

    double decibels (double nu) const
    {
        constexpr double kPi = 3.14159265358979323846;
        // The impulse response is sampled at `factor` times the host rate, so nu is divided by the
        // factor to give cycles per sample. At factor 4, half the host rate becomes 2 * pi * 0.5 /
        // 4 = pi / 4.
        const double omega = 2.0 * kPi * nu / factor;
        const std::complex<double> rotation = std::polar (1.0, -omega);
        std::complex<double> phasor = 1.0, sum = 0.0;
        for (double h : impulse)
        {
            sum += h * phasor;
            // Turning the phasor step by step replaces a sine and cosine for each of the 32768
            // samples.
            phasor *= rotation;
        }
        return 20.0 * std::log10 (std::abs (sum));
    }

    /** Lowest frequency, in steps of 0.0001, at which the response is 3 dB down. */
    double halfPowerFrequency() const
    {
        // The search begins where the passband check ends. Each step sums the whole impulse
        // response, so starting here leaves about 140 sums up to the expected edge near 0.454.
        double nu = 0.44;
        while (decibels (nu) > -3.0)
            nu += 0.0001;
        return nu;
    }

    double tailMagnitude() const { return std::abs (impulse.back()); }
    int getFactor() const { return factor; }

private:
    int factor;
    std::vector<double> impulse;
};
} // namespace

TEST (OversamplingFilters, DcGainPassbandAndStopbandMeetTheirFigures)
{
    struct Case
    {
        int exponent;
        double passbandRippleDb;
        double stopbandDb;
    };
    // Run in double precision, the factor-8 set peaks at -79.3 dB right at 0.5 fs (its exact
    // polynomials reach -80.06 dB there); the rounding of its coefficients costs that 0.7 dB.
    const Case cases[] = { { 1, 0.001, 90.0 }, { 2, 0.001, 90.0 }, { 3, 0.053, 79.0 } };
    for (const auto& c : cases)
    {
        const MeasuredResponse response (c.exponent);
        // The sums in the other checks treat the stored samples as the whole response, which holds
        // only if it has died away by the last one. The test stops here if not, as the later
        // figures would mean nothing.
        ASSERT_LT (response.tailMagnitude(), 1e-15) << "impulse response not decayed, factor " << response.getFactor();
        EXPECT_NEAR (response.dcGain(), 1.0, 6e-6) << "factor " << response.getFactor();

        double lowest = 1e9, highest = -1e9;
        for (double nu = 0.0; nu <= 0.44; nu += 0.005)
        {
            lowest = std::min (lowest, response.decibels (nu));
            highest = std::max (highest, response.decibels (nu));
        }
        EXPECT_LT (highest - lowest, c.passbandRippleDb) << "passband ripple, factor " << response.getFactor();
        EXPECT_NEAR (response.halfPowerFrequency(), 0.454, 0.001) << "band edge, factor " << response.getFactor();

        double loudestStop = -1e9;
        // The sweep ends at half the oversampled rate, the highest frequency the filter can
        // represent: 4.0 for factor 8, in units of the host rate.
        for (double nu = 0.5; nu <= 0.5 * response.getFactor(); nu += 0.005)
            loudestStop = std::max (loudestStop, response.decibels (nu));
        EXPECT_LT (loudestStop, -c.stopbandDb) << "stopband, factor " << response.getFactor();
    }
}

TEST (OversamplingBase2, LimitExponentToRateCapsAtTheRateThresholds)
{
    struct Case
    {
        float hostRate;
        int requested;
        int capped;
        float runningRate;
    };
    // The capped exponent is the highest one, up to the request, whose running rate stays below
    // 544800 Hz. At 68099 Hz a factor of 8 gives 544792 and is kept; at 68100 Hz it would give
    // exactly 544800, so 4 is used. The other two thresholds follow: 136200 * 4 and 272400 * 2 are
    // also 544800. Requests already below the cap stay as they are.
    const Case cases[] = { { 68099.0f, 3, 3, 544792.0f },   { 68100.0f, 3, 2, 272400.0f },  { 136200.0f, 3, 1, 272400.0f },
                           { 272400.0f, 3, 0, 272400.0f },  { 96000.0f, 3, 2, 384000.0f },  { 176400.0f, 3, 1, 352800.0f },
                           { 352800.0f, 1, 0, 352800.0f },  { 352800.0f, 3, 0, 352800.0f }, { 44100.0f, 3, 3, 352800.0f },
                           { 48000.0f, 2, 2, 192000.0f },   { 96000.0f, 1, 1, 192000.0f } };
    for (const auto& c : cases)
    {
        TestOversampler oversampler (c.hostRate);
        oversampler.setOversamplingExponent (c.requested);
        oversampler.limitExponentToRate();
        // The cap overwrites the request itself, and the running rate follows it here without
        // applyOversampling having been called.
        EXPECT_EQ (oversampler.getRequestedOversamplingExponent(), c.capped) << c.hostRate;
        EXPECT_EQ (OversamplingBase2Probe::runningRate (oversampler), c.runningRate) << c.hostRate;
    }
}

TEST (OversamplingBase2, FilteringIsOffExactlyWhileTheActiveExponentIsZero)
{
    TestOversampler oversampler (44100.0f);
    oversampler.applyOversampling();
    EXPECT_FALSE (oversampler.isOversamplingEnabled());
    // The sequence covers switching on, changing between two active factors and switching off, the
    // last twice from different factors.
    for (int exponent : { 1, 2, 0, 3, 0 })
    {
        const bool wasEnabled = oversampler.isOversamplingEnabled();
        oversampler.setOversamplingExponent (exponent);
        EXPECT_EQ (oversampler.isOversamplingEnabled(), wasEnabled) << "a request alone changes nothing, exponent " << exponent;
        oversampler.applyOversampling();
        EXPECT_EQ (oversampler.isOversamplingEnabled(), exponent != 0) << "exponent " << exponent;
    }
}

TEST (OversamplingBase2, PairStepsFilterEachChannelLikeTheReference)
{
    TestOversampler oversampler (48000.0f);
    oversampler.setOversamplingExponent (3);
    oversampler.applyOversampling();
    const auto& coefficients = oversamplingCoefficientsForExponent (3);
    ReferenceFilter upLeft { coefficients }, upRight { coefficients }, downLeft { coefficients }, downRight { coefficients };
    // Different seeds for the two channels, so swapped or mixed lanes can't pass.
    const auto left = noise (300, 31), right = noise (300, 32);
    auto& filters = oversampler.sectionFilters();
    filters.arrangeForPipeline (8);
    for (std::size_t n = 0; n < left.size(); ++n)
    {
        const Lanes<2> out = filters.downStep (filters.upStep (Lanes<2> { left[n], right[n] }));
        // Exact equality of doubles: the pair version must perform the same roundings as the
        // reference. Reordering a sum or fusing a multiply and an add on one side only can change
        // the last bit and fail this.
        ASSERT_EQ (out[0], downLeft.step (upLeft.step (left[n]))) << n;
        ASSERT_EQ (out[1], downRight.step (upRight.step (right[n]))) << n;
    }
}

TEST (OversamplingBase2, ApplyingClearsTheHistories)
{
    TestOversampler fresh (44100.0f), used (44100.0f);
    // Both start at exponent 2 and later move to 1, so the 100 samples run through `used` in
    // between are the only difference. Any trace of them in the new filters makes the two outputs
    // diverge.
    for (auto* o : { &fresh, &used })
    {
        o->setOversamplingExponent (2);
        o->applyOversampling();
    }
    for (float x : noise (100, 4))
    {
        used.sectionFilters().downStep (used.sectionFilters().upStep (static_cast<double> (x)));
    }
    used.setOversamplingExponent (1);
    used.applyOversampling();
    fresh.setOversamplingExponent (1);
    fresh.applyOversampling();
    for (float x : noise (50, 5))
    {
        EXPECT_EQ (fresh.sectionFilters().upStep (static_cast<double> (x)), used.sectionFilters().upStep (static_cast<double> (x)));
    }
}

TEST (OversamplingAlignment, MatchesTheStagesSequenceBitForBit)
{
    for (int exponent : { 1, 2, 3 })
    {
        std::vector<float> impulse (512, 0.0f);
        impulse[0] = 1.0f;
        for (const auto& input : { impulse, noise (512, 11) })
        {
            auto mono = input;
            auto left = input;
            // The right channel gets a signal of its own, so an output taken from the wrong
            // channel shows up.
            auto right = noise (512, 12);
            auto alignment = makeAlignment (44100.0f, exponent);
            alignment.processMono (mono.data(), 512);
            auto stereo = makeAlignment (44100.0f, exponent);
            stereo.processStereo (left.data(), right.data(), 512);

            const auto expected = referenceAlignment (exponent, input);
            EXPECT_EQ (mono, expected) << "mono, exponent " << exponent;
            EXPECT_EQ (left, expected) << "stereo left, exponent " << exponent;
            EXPECT_EQ (right, referenceAlignment (exponent, noise (512, 12))) << "stereo right, exponent " << exponent;
        }
    }
}

TEST (OversamplingAlignment, ChannelsKeepTheirOwnHistoriesAcrossMonoAndStereoBlocks)
{
    const auto xl = noise (100, 1), xr = noise (100, 2), y = noise (37, 3), zl = noise (100, 4), zr = noise (100, 5);
    auto alignment = makeAlignment (48000.0f, 3);
    auto l1 = xl, r1 = xr, m = y, l2 = zl, r2 = zr;
    alignment.processStereo (l1.data(), r1.data(), 100);
    alignment.processMono (m.data(), 37);
    alignment.processStereo (l2.data(), r2.data(), 100);

    // The expected histories differ in length: the mono block moves only the left filters on. Left
    // runs through 100 + 37 + 100 = 237 samples without a break, while right stands still during
    // the 37 and continues after its first 100, for 200 in all. Comparing the last 100 shows
    // whether each state carried over.
    std::vector<float> leftInput (xl);
    leftInput.insert (leftInput.end(), y.begin(), y.end());
    leftInput.insert (leftInput.end(), zl.begin(), zl.end());
    std::vector<float> rightInput (xr);
    rightInput.insert (rightInput.end(), zr.begin(), zr.end());
    const auto leftExpected = referenceAlignment (3, leftInput);
    const auto rightExpected = referenceAlignment (3, rightInput);

    EXPECT_EQ (l2, std::vector<float> (leftExpected.end() - 100, leftExpected.end()));
    EXPECT_EQ (r2, std::vector<float> (rightExpected.end() - 100, rightExpected.end()));
}

TEST (OversamplingAlignment, ExponentZeroLeavesBuffersUntouched)
{
    auto alignment = makeAlignment (44100.0f, 0);
    const auto input = noise (64, 9);
    auto left = input, right = input, mono = input;
    alignment.processStereo (left.data(), right.data(), 64);
    alignment.processMono (mono.data(), 64);
    EXPECT_EQ (left, input);
    EXPECT_EQ (right, input);
    EXPECT_EQ (mono, input);
}

TEST (OversamplingAlignment, UpdateCapsACopyOfTheRequestedExponent)
{
    auto alignment = makeAlignment (96000.0f, 3);
    // Unlike limitExponentToRate, update leaves the request alone and caps only the active
    // exponent. A factor of 8 would run at 768000 Hz here, 4 runs at 384000 Hz.
    EXPECT_EQ (alignment.getActiveOversamplingExponent(), 2);
    EXPECT_EQ (alignment.getRequestedOversamplingExponent(), 3);
}

TEST (OversamplingBase2, DcSettlesWithinTheFactorsPrecision)
{
    struct Case
    {
        int exponent;
        double tolerance;
    };
    // The tolerance grows with the factor, from 1e-9 at 2x to 2e-4 at 8x, so one common bound
    // would be too loose for the lower factors or too strict for the highest.
    const Case cases[] = { { 1, 1e-9 }, { 2, 1e-6 }, { 3, 2e-4 } };
    for (const auto& c : cases)
    {
        TestOversampler oversampler (44100.0f);
        oversampler.setOversamplingExponent (c.exponent);
        oversampler.applyOversampling();
        const int factor = 1 << c.exponent;
        double kept = 0.0;
        for (int n = 0; n < 40000; ++n)
            for (int k = 0; k < factor; ++k)
            {
                auto& filters = oversampler.sectionFilters();
                // A constant input of 1, stuffed with zeros and scaled by the factor as in the
                // reference alignment. `kept` ends up with the output for the last of 40000 host
                // samples, long after the filters' start has faded.
                const double s = filters.downStep (filters.upStep (k == 0 ? static_cast<double> (factor) : 0.0));
                if (k == 0)
                    kept = s;
            }
        EXPECT_NEAR (kept, 1.0, c.tolerance) << "exponent " << c.exponent;
    }
}
} // namespace trakvel
