#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelFixtures.h"

namespace trakvel
{
namespace
{
constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;
constexpr float kSilenceBefore = 0.1f;
constexpr float kNoteSeconds = 1.0f;
constexpr float kTotalSeconds = 1.7f;
constexpr float kRestSeconds = 0.2f;

/** A plucked low E-ish note: 0.1 s of silence, one second of a decaying tone, then silence. */
std::vector<float> guitarNote()
{
    auto note = test::pluckedTone (kRate, 110.0f, 0.3f, kSilenceBefore, kSilenceBefore + kNoteSeconds);
    note.resize (static_cast<std::size_t> (kRate * kTotalSeconds), 0.0f);
    return note;
}

/** The model's stereo output (left channel) for the note, rendered offline in host blocks. */
std::vector<float> render (const test::ModelKind& kind, const test::ModelSettings& settings)
{
    auto model = kind.make();
    test::prepareModel (*model, kRate, settings);
    EXPECT_EQ (model->getActiveOversamplingExponent(), settings.exponent);
    auto left = guitarNote();
    auto right = left;
    for (std::size_t start = 0; start < left.size(); start += kBlock)
    {
        const int n = static_cast<int> (std::min<std::size_t> (kBlock, left.size() - start));
        model->processStereo (left.data() + start, right.data() + start, n);
    }
    EXPECT_EQ (left, right) << "identical channels in, identical channels out";
    return left;
}

std::size_t sampleAt (float seconds)
{
    return static_cast<std::size_t> (seconds * kRate);
}

/** RMS over the note. */
double noteLevel (const std::vector<float>& out)
{
    double sum = 0.0;
    const auto from = sampleAt (kSilenceBefore), to = sampleAt (kSilenceBefore + kNoteSeconds);
    for (auto t = from; t < to; ++t)
        sum += static_cast<double> (out[t]) * out[t];
    return std::sqrt (sum / static_cast<double> (to - from));
}

/** Share of the note's energy in its first difference: grows with the treble content. */
double noteBrightness (const std::vector<float>& out)
{
    double energy = 0.0, differenceEnergy = 0.0;
    const auto from = sampleAt (kSilenceBefore), to = sampleAt (kSilenceBefore + kNoteSeconds);
    for (auto t = from + 1; t < to; ++t)
    {
        energy += static_cast<double> (out[t]) * out[t];
        const double d = static_cast<double> (out[t]) - out[t - 1];
        differenceEnergy += d * d;
    }
    return differenceEnergy / energy;
}

double restOffset (const std::vector<float>& out)
{
    double sum = 0.0;
    const auto from = out.size() - sampleAt (kRestSeconds);
    for (auto t = from; t < out.size(); ++t)
        sum += out[t];
    return sum / static_cast<double> (out.size() - from);
}

test::ModelSettings with (int exponent, float distortion, float tone, float level)
{
    return { distortion, tone, level, exponent, true };
}
} // namespace

TEST (ModelRender, EveryModelAtEveryFactorSoundsLikeAPedal)
{
    for (const auto& kind : test::allModels())
    {
        for (int exponent = 0; exponent <= 3; ++exponent)
        {
            SCOPED_TRACE (kind.name + " at factor " + std::to_string (1 << exponent));

            const auto base = render (kind, with (exponent, 0.5f, 0.5f, 0.5f));
            for (float v : base)
                ASSERT_TRUE (std::isfinite (v));
            EXPECT_GT (noteLevel (base), 1e-3);
            EXPECT_LT (std::abs (restOffset (base)), 1e-4) << "DC offset at rest";

            const double lowDrive = noteLevel (render (kind, with (exponent, 0.1f, 0.5f, 0.5f)));
            const double highDrive = noteLevel (render (kind, with (exponent, 0.9f, 0.5f, 0.5f)));
            EXPECT_GT (highDrive, lowDrive * 1.05) << "louder with more Distortion";

            const double quiet = noteLevel (render (kind, with (exponent, 0.5f, 0.5f, 0.25f)));
            const double loud = noteLevel (render (kind, with (exponent, 0.5f, 0.5f, 0.75f)));
            EXPECT_GT (loud, quiet * 2.0) << "louder with more Level";

            const double dark = noteBrightness (render (kind, with (exponent, 0.5f, 0.1f, 0.5f)));
            const double bright = noteBrightness (render (kind, with (exponent, 0.5f, 0.9f, 0.5f)));
            EXPECT_GT (bright, dark * 1.2) << "more treble with more Tone";
        }
    }
}
} // namespace trakvel
