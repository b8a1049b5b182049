#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "dsp/tables/GeneratedTables.h"

namespace trakvel
{
namespace
{
constexpr float kReferenceRate = 48000.0f;
constexpr int kBlock = 512;
constexpr double kToneHz = 220.0;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kTonePeak = 0.3;
constexpr double kSeconds = 0.6;
/** The level is measured after the model's fade-in from silence (2048 samples at 8 kHz). */
constexpr double kSettledFrom = 0.3;
/** Measured within 0.05 dB of the 48 kHz level at every rate and factor. */
constexpr double kToleranceDb = 0.5;

/** RMS of the model's output for a 220 Hz sine at a host rate, after the fade-in; every table the
    rate needs is solved before the first block, as in an offline render. */
double toneLevel (const test::ModelKind& kind, float rate, int exponent, bool& allFinite)
{
    auto model = kind.make();
    test::prepareModel (*model, rate, { 0.5f, 0.5f, 0.5f, exponent, true });
    GeneratedTables::instance().waitUntilIdle();

    const auto total = static_cast<std::size_t> (kSeconds * rate);
    std::vector<float> samples (total);
    for (std::size_t n = 0; n < total; ++n)
        samples[n] = static_cast<float> (kTonePeak * std::sin (kTwoPi * kToneHz * static_cast<double> (n) / rate));
    for (std::size_t start = 0; start < total; start += kBlock)
        model->processMono (samples.data() + start, static_cast<int> (std::min<std::size_t> (kBlock, total - start)));

    double sum = 0.0;
    allFinite = true;
    const auto from = static_cast<std::size_t> (kSettledFrom * rate);
    for (std::size_t n = from; n < total; ++n)
    {
        allFinite = allFinite && std::isfinite (samples[n]);
        sum += static_cast<double> (samples[n]) * samples[n];
    }
    return std::sqrt (sum / static_cast<double> (total - from));
}

class HostRate : public ::testing::TestWithParam<float>
{
};
} // namespace

TEST_P (HostRate, EveryModelAtEveryFactorSoundsAsLoudAsAtFortyEightKilohertz)
{
    const float rate = GetParam();
    for (const auto& kind : test::allModels())
    {
        for (int exponent = 0; exponent <= 3; ++exponent)
        {
            SCOPED_TRACE (kind.name + " at factor " + std::to_string (1 << exponent));
            bool finite = false, referenceFinite = false;
            const double level = toneLevel (kind, rate, exponent, finite);
            const double reference = toneLevel (kind, kReferenceRate, exponent, referenceFinite);
            ASSERT_TRUE (finite && referenceFinite);
            ASSERT_GT (reference, 1e-2);
            const double decibels = 20.0 * std::log10 (level / reference);
            EXPECT_LT (std::abs (decibels), kToleranceDb) << "level " << level << " against " << reference << " at 48 kHz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (, HostRate, ::testing::Values (8000.0f, 22050.0f, 32000.0f, 44100.0f, 96000.0f, 192000.0f, 768000.0f),
                          [] (const ::testing::TestParamInfo<float>& rate) { return std::to_string (static_cast<int> (rate.param)) + "Hz"; });
} // namespace trakvel
