#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numeric>
#include <thread>
#include <vector>

#include "dsp/clipper/DiodeStagesOS.h"
#include "dsp/clipper/OpampLimiter.h"
#include "support/AllocationCounter.h"
#include "support/EveryQuad.h"
#include "support/FirstChannelLookup.h"
#include "support/InstructionSets.h"

#include "support/ReferenceOversamplingFilter.h"
#include "support/TestSignals.h"
#include "support/OversamplingProbes.h"
#include "support/TableProbes.h"

namespace trakvel
{
namespace
{
template <typename Stage>
void prepare (Stage& stage, float hostRate, int exponent)
{
    stage.setSampleRate (hostRate);
    stage.setOversamplingExponent (exponent);
    stage.applyOversampling();
}
} // namespace

TEST (OpampLimiter, KneeAndCeilingValues)
{
    struct Case
    {
        double input;
        double expected;
        double tolerance;
    };
    const Case cases[] = { { 1.0, 1.0, 0.0 },
                           { 4.153867856, static_cast<float> (4.153867856), 0.0 },
                           { 4.3, 4.27773, 5e-6 },
                           { 4.4, 4.33713, 5e-6 },
                           { 4.660716391, 4.4f, 0.0 },
                           { 10.0, 4.4f, 0.0 },
                           { 100.0, 4.4f, 0.0 },
                           { -10.0, -4.4f, 0.0 },
                           { -4.3, -4.27773, 5e-6 },
                           { 0.1, 0.1f, 0.0 } };
    for (const auto& c : cases)
    {
        double v = c.input;
        OpampLimiter::limit (v);
        EXPECT_NEAR (v, c.expected, c.tolerance) << c.input;
        EXPECT_EQ (v, static_cast<double> (static_cast<float> (v))) << "output is a float value, input " << c.input;
    }

    const Lanes<2> pair = OpampLimiter::limitPair (Lanes<2> { 4.3, -100.0 });
    double single = 4.3;
    OpampLimiter::limit (single);
    EXPECT_EQ (pair[0], single);
    EXPECT_EQ (pair[1], -4.4f);
}

TEST (OpampLimiter, CurveIsMonotonicAndContinuousThroughTheKnee)
{
    double previous = 0.0;
    for (double x = 4.0; x < 4.8; x += 0.0005)
    {
        double v = x;
        OpampLimiter::limit (v);
        EXPECT_GE (v, previous - 1e-6) << x;
        EXPECT_LE (v, 4.4f) << x;
        previous = v;
    }
}

template <typename Stage>
class DiodeStageTest : public ::testing::Test
{
};

using AllStages = ::testing::Types<Distortion3DiodeStageOS, CrunchBoxDiodeStageOS, RatDiodeStageOS, DS1DiodeStageOS, SuperLeadDiodeStageOS>;
TYPED_TEST_SUITE (DiodeStageTest, AllStages);

TYPED_TEST (DiodeStageTest, WithoutOversamplingOutputIsTheTableOfTheLimitedInput)
{
    TypeParam stage;
    prepare (stage, 44100.0f, 0);
    EXPECT_TRUE (DiodeStageProbe::isTableValid (stage));

    auto samples = testing::noise (2000, 3, 6.0f);
    const auto input = samples;
    stage.processMono (samples.data(), 2000);

    auto reader = DiodeStageProbe::reader (stage);
    reader.clearState();
    for (std::size_t n = 0; n < input.size(); ++n)
    {
        double v = input[n];
        OpampLimiter::limit (v);
        testing::lookUpFirstChannel (reader, v);
        ASSERT_EQ (samples[n], static_cast<float> (v)) << n;
    }
}

TYPED_TEST (DiodeStageTest, OversampledOutputFollowsTheSubSampleChainBitForBit)
{
    for (int exponent : { 1, 2, 3 })
    {
        TypeParam stage;
        prepare (stage, 44100.0f, exponent);
        auto left = testing::noise (600, 21, 5.0f), right = testing::noise (600, 22, 3.0f), mono = left;
        const auto inputLeft = left, inputRight = right;
        stage.processStereo (left.data(), right.data(), 600);
        TypeParam monoStage;
        prepare (monoStage, 44100.0f, exponent);
        monoStage.processMono (mono.data(), 600);

        for (const auto* input : { &inputLeft, &inputRight })
        {
            const auto& coefficients = oversamplingCoefficientsForExponent (exponent);
            testing::ReferenceOversamplingFilter up { coefficients }, down { coefficients };
            auto reader = DiodeStageProbe::reader (stage);
            reader.clearState();
            const int factor = 1 << exponent;
            const auto& output = input == &inputLeft ? left : right;
            for (std::size_t n = 0; n < input->size(); ++n)
            {
                double kept = 0.0;
                for (int k = 0; k < factor; ++k)
                {
                    double s = up.step (k == 0 ? factor * static_cast<double> ((*input)[n]) : 0.0);
                    OpampLimiter::limit (s);
                    testing::lookUpFirstChannel (reader, s);
                    s = down.step (s);
                    if (k == 0)
                        kept = s;
                }
                ASSERT_EQ (output[n], static_cast<float> (kept)) << "exponent " << exponent << ", sample " << n;
                if (input == &inputLeft)
                {
                    ASSERT_EQ (mono[n], static_cast<float> (kept)) << "mono, exponent " << exponent << ", sample " << n;
                }
            }
        }
    }
}

TYPED_TEST (DiodeStageTest, BlocksShorterThanThePipelineGiveTheSameOutput)
{
    // Blocks of one, two and three samples start and drain the pipeline inside one block.
    const int blockSizes[] = { 1, 2, 3, 1, 4, 7, 1, 1, 2, 16, 5 };
    for (int exponent : { 1, 2, 3 })
    {
        TypeParam whole, pieces;
        prepare (whole, 48000.0f, exponent);
        prepare (pieces, 48000.0f, exponent);
        auto l = testing::noise (200, 8, 4.0f), r = testing::noise (200, 9, 6.0f);
        auto lPieces = l, rPieces = r;
        whole.processStereo (l.data(), r.data(), 200);

        int start = 0;
        for (std::size_t i = 0; start < 200; ++i)
        {
            const int size = std::min (blockSizes[i % std::size (blockSizes)], 200 - start);
            pieces.processStereo (lPieces.data() + start, rPieces.data() + start, size);
            start += size;
        }

        EXPECT_EQ (lPieces, l) << "exponent " << exponent;
        EXPECT_EQ (rPieces, r) << "exponent " << exponent;
    }
}

TYPED_TEST (DiodeStageTest, StereoChannelsEqualMonoRunsAtEveryFactor)
{
    for (int exponent : { 0, 1, 2, 3 })
    {
        TypeParam stereo, left, right;
        for (auto* s : { &stereo, &left, &right })
            prepare (*s, 48000.0f, exponent);

        auto l = testing::noise (700, 5, 3.0f), r = testing::noise (700, 6, 5.0f);
        auto lMono = l, rMono = r;
        stereo.processStereo (l.data(), r.data(), 300);
        left.processMono (lMono.data(), 300);
        right.processMono (rMono.data(), 300);
        // A mono block in between moves only the first channel on.
        auto extra = testing::noise (17, 7, 2.0f), extraMono = extra;
        stereo.processMono (extra.data(), 17);
        left.processMono (extraMono.data(), 17);
        stereo.processStereo (l.data() + 300, r.data() + 300, 400);
        left.processMono (lMono.data() + 300, 400);
        right.processMono (rMono.data() + 300, 400);

        EXPECT_EQ (l, lMono) << "exponent " << exponent;
        EXPECT_EQ (r, rMono) << "exponent " << exponent;
        EXPECT_EQ (extra, extraMono) << "exponent " << exponent;
    }
}

namespace
{
/** One channel through the plain sub-sample chain, sample by sample: zero stuffing, up filter,
    `shape` on each sub-sample, down filter, the first sub-sample of each sample kept. */
template <typename Shape>
struct ReferenceChain
{
    int factor;
    testing::ReferenceOversamplingFilter up, down;
    Shape shape;

    float step (float input)
    {
        double kept = 0.0;
        for (int k = 0; k < factor; ++k)
        {
            double s = up.step (k == 0 ? factor * static_cast<double> (input) : 0.0);
            shape (s);
            s = down.step (s);
            if (k == 0)
                kept = s;
        }
        return static_cast<float> (kept);
    }
};

template <typename Shape>
ReferenceChain<Shape> referenceChain (int exponent, Shape shape)
{
    const auto& coefficients = oversamplingCoefficientsForExponent (exponent);
    return { 1 << exponent, { coefficients }, { coefficients }, shape };
}
} // namespace

TYPED_TEST (DiodeStageTest, MonoBlocksWithTheDryPathLentFollowThePlainChainAtEveryFactor)
{
    // Stereo, then mono blocks with the dry path lent (some shorter than the pipeline, some it
    // is not lent for), then stereo again: the stage and the dry path follow the plain chain, and
    // the second channel goes on from where the first stereo block left it.
    struct MonoBlock
    {
        int size;
        bool lent;
    };
    const MonoBlock monoBlocks[] = { { 1, true }, { 2, true }, { 250, true }, { 3, false },
                                     { 5, true }, { 200, false }, { 39, true }, { 200, true } };
    constexpr int kStereoFrames = 100, kMonoFrames = 700;
    for (int exponent : { 1, 2, 3 })
    {
        TypeParam stage;
        prepare (stage, 48000.0f, exponent);
        OversamplingAlignment alignment;
        alignment.setSampleRate (48000.0f);
        alignment.clearState();
        alignment.setOversamplingExponent (exponent);
        alignment.update();

        auto left = testing::noise (2 * kStereoFrames + kMonoFrames, 31u, 5.0f);
        auto right = testing::noise (2 * kStereoFrames, 32u, 3.0f);
        auto dry = testing::noise (kMonoFrames, 33u, 0.8f);

        auto tableShaping = [&stage]
        {
            auto reader = DiodeStageProbe::reader (stage);
            reader.clearState();
            return [reader] (double& s) mutable
            {
                OpampLimiter::limit (s);
                testing::lookUpFirstChannel (reader, s);
            };
        };
        auto leftChain = referenceChain (exponent, tableShaping());
        auto rightChain = referenceChain (exponent, tableShaping());
        auto dryChain = referenceChain (exponent, [] (double&) {});
        std::vector<float> expectedLeft, expectedRight, expectedDry;
        for (float v : left)
            expectedLeft.push_back (leftChain.step (v));
        for (float v : right)
            expectedRight.push_back (rightChain.step (v));
        for (float v : dry)
            expectedDry.push_back (dryChain.step (v));

        stage.processStereo (left.data(), right.data(), kStereoFrames);
        int done = 0;
        for (const auto block : monoBlocks)
        {
            DryCompanion companion { alignment, dry.data() + done, dry.data() + done, false };
            if (block.lent)
                stage.lendCompanion (&companion);
            stage.processMono (left.data() + kStereoFrames + done, block.size);
            ASSERT_EQ (companion.taken, block.lent);
            if (! companion.taken)
                alignment.processMono (dry.data() + done, block.size);
            done += block.size;
        }
        ASSERT_EQ (done, kMonoFrames);
        stage.processStereo (left.data() + kStereoFrames + kMonoFrames, right.data() + kStereoFrames, kStereoFrames);

        EXPECT_EQ (left, expectedLeft) << "exponent " << exponent;
        EXPECT_EQ (right, expectedRight) << "exponent " << exponent;
        EXPECT_EQ (dry, expectedDry) << "exponent " << exponent;
    }
}

TYPED_TEST (DiodeStageTest, ApplyingAnExponentClearsHistoriesAndKeepsTheTableOnSameRate)
{
    TypeParam used, fresh;
    prepare (used, 44100.0f, 2);
    auto noise = testing::noise (500, 9, 4.0f);
    used.processMono (noise.data(), 500);
    used.setOversamplingExponent (1);
    used.applyOversampling();
    prepare (fresh, 44100.0f, 1);

    used.setSampleRate (44100.0f);
    auto a = testing::noise (300, 10, 4.0f), b = a;
    used.processMono (a.data(), 300);
    fresh.processMono (b.data(), 300);
    EXPECT_EQ (a, b);
}

TEST (DiodeStage, SilenceAtFactorTwoGivesTheTablesSmallConstant)
{
    // The single-precision grid places 0 just right of the centre entry, so the table answers
    // about 3.35e-8 for silence, and the filters carry that constant to the output.
    RatDiodeStageOS stage;
    prepare (stage, 44100.0f, 1);
    std::vector<float> silence (4000, 0.0f);
    stage.processMono (silence.data(), 4000);
    EXPECT_NE (silence.back(), 0.0f);
    EXPECT_NEAR (silence.back(), 3.35e-8, 0.01e-8);
    EXPECT_EQ (silence.back(), silence[3000]) << "settled to a constant";
}

TEST (DiodeStage, ExponentThreeAtNinetySixKilohertzRunsAtFactorFour)
{
    SuperLeadDiodeStageOS lead;
    DS1DiodeStageOS heavy;
    prepare (lead, 96000.0f, 3);
    prepare (heavy, 96000.0f, 3);
    for (const auto* stage : { static_cast<const OversamplingBase2*> (&lead), static_cast<const OversamplingBase2*> (&heavy) })
    {
        EXPECT_EQ (stage->getActiveOversamplingExponent(), 2);
        EXPECT_EQ (OversamplingBase2Probe::runningRate (*stage), 384000.0f);
    }
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (DiodeStageProbe::reader (lead)), 384000.0f);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (DiodeStageProbe::reader (heavy)), 384000.0f);
}

TEST (DiodeStage, RequestTakesEffectOnlyAtApply)
{
    RatDiodeStageOS stage;
    prepare (stage, 44100.0f, 1);
    stage.setOversamplingExponent (3);
    EXPECT_EQ (stage.getActiveOversamplingExponent(), 1);
    stage.applyOversampling();
    EXPECT_EQ (stage.getActiveOversamplingExponent(), 3);
}

TEST (DiodeStage, SameRateAgainKeepsTheLoadedTable)
{
    SuperLeadDiodeStageOS stage;
    prepare (stage, 48000.0f, 1);
    stage.setSampleRate (48000.0f);
    stage.update();
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (DiodeStageProbe::reader (stage)), 96000.0f);
    EXPECT_EQ (DiodeTableReaderProbe::lastRunningRate (DiodeStageProbe::reader (stage)), 96000.0f);
    EXPECT_EQ (stage.getActiveOversamplingExponent(), 1);
}

// Below, inside and above the knee, its two ends and their neighbours, and what is not finite.
const double kLimiterInputs[] = { -120.0, -4.5, -4.3, -4.153867856, -1.0, -0.0, 0.0, 5e-324, 0.1, 4.153867856,
                                  4.153867856000001, 4.2, 4.660716390999999, 4.660716391, 9.0, 1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN() };

/** Equal bit for bit (two NaNs included). */
static bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (a)) == 0; }

TEST (OpampLimiter, PairLimitEqualsTwoSingleLimits)
{
    const auto& values = kLimiterInputs;
    for (double a : values)
        for (double b : values)
        {
            double first = a, second = b;
            OpampLimiter::limit (first);
            OpampLimiter::limit (second);
            const auto pair = OpampLimiter::limitPair (Lanes<2> { a, b });
            ASSERT_TRUE (sameBits (pair[0], first)) << a << ", " << b;
            ASSERT_TRUE (sameBits (pair[1], second)) << a << ", " << b;
        }
}
/** The four-lane limit, which runs only in code compiled with AVX. */
TRAKVEL_WIDE_STEPS_TARGET static void limitQuad (const double* in, double* out)
{
    store (out, OpampLimiter::limitQuad (load<Lanes<4>> (in)));
}

TEST (OpampLimiter, QuadLimitEqualsFourSingleLimits)
{
    if (detectedInstructionSet() < InstructionSet::avx)
        GTEST_SKIP() << "this processor has no AVX";
    testing::forEveryQuad (kLimiterInputs, [] (const testing::Quad& in)
    {
        double out[4];
        limitQuad (in.data(), out);
        for (std::size_t lane = 0; lane < 4; ++lane)
        {
            double expected = in[lane];
            OpampLimiter::limit (expected);
            ASSERT_TRUE (sameBits (out[lane], expected)) << out[lane] << " for " << in[0] << ", " << in[1] << ", " << in[2] << ", " << in[3] << " lane " << lane;
        }
    });
}

TEST (DiodeStage, SolvedTableReplacesItsStandInAtABlockBoundaryWithoutAllocating)
{
    if (! testing::ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "the sanitizer runtime owns operator new in this build";

    // 11025 Hz at factor 1 is a running rate that no other test asks for, so its table is not
    // solved yet when the stage prepares.
    constexpr float kRate = 11025.0f;
    DS1DiodeStageOS stage;
    prepare (stage, kRate, 0);
    ASSERT_EQ (Diode2TableReaderProbe::awaitedRate (DiodeStageProbe::reader (stage)), kRate);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (DiodeStageProbe::reader (stage)), 44100.0f) << "the nearest embedded table stands in";

    std::vector<float> left (256), right (256);
    int allocations = 0;
    for (int block = 0; block < 100000 && Diode2TableReaderProbe::awaitedRate (DiodeStageProbe::reader (stage)) != 0.0f; ++block)
    {
        const bool solved = GeneratedTables::instance().find ("HQXD1", kRate) != nullptr;
        stage.stageSolvedTable(); // what the change scheduler's driver offers between blocks
        for (std::size_t n = 0; n < left.size(); ++n)
            left[n] = right[n] = 2.0f * std::sin (0.1f * static_cast<float> (n));
        {
            testing::ScopedAllocationCount count;
            stage.processStereo (left.data(), right.data(), static_cast<int> (left.size()));
            allocations += count.allocations();
        }
        if (solved)
            EXPECT_EQ (Diode2TableReaderProbe::awaitedRate (DiodeStageProbe::reader (stage)), 0.0f) << "swapped in at the first block after it was staged";
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (Diode2TableReaderProbe::loadedTableRate (DiodeStageProbe::reader (stage)), kRate);
    EXPECT_EQ (OversamplingBase2Probe::runningRate (stage), kRate);
}
} // namespace trakvel

namespace trakvel
{
namespace
{
struct CompanionCase
{
    bool stereo;
    int stageExponent;
    int alignmentExponent;
    bool taken;
};

class DiodeStageCompanion : public ::testing::TestWithParam<CompanionCase>
{
};

TEST_P (DiodeStageCompanion, LentDryAlignmentRunsInTheStagesLoopWithTheSameBits)
{
    const auto c = GetParam();
    const auto wetLeft = testing::noise (700, 5u, 2.0f), wetRight = testing::noise (700, 9u, 1.5f);
    const auto dryLeft = testing::noise (700, 13u, 0.7f), dryRight = testing::noise (700, 17u, 0.4f);

    auto makeAlignment = [&]
    {
        OversamplingAlignment alignment;
        alignment.setSampleRate (48000.0f);
        alignment.clearState();
        alignment.setOversamplingExponent (c.alignmentExponent);
        alignment.update();
        return alignment;
    };
    // Separately, as the owner runs them when nothing is lent.
    DS1DiodeStageOS alone;
    prepare (alone, 48000.0f, c.stageExponent);
    auto separate = makeAlignment();
    // Together: the alignment lent to the stage; whatever the stage does not take runs afterwards.
    DS1DiodeStageOS host;
    prepare (host, 48000.0f, c.stageExponent);
    auto lent = makeAlignment();

    auto wl = wetLeft, wr = wetRight, dl = dryLeft, dr = dryRight;
    auto wl2 = wetLeft, wr2 = wetRight, dl2 = dryLeft, dr2 = dryRight;
    // Two blocks lent, then one the alignment runs on its own: it must go on from where the
    // stage left its histories.
    const int blocks[][2] = { { 0, 250 }, { 250, 250 }, { 500, 200 } };
    for (const auto [start, count] : blocks)
    {
        const bool lend = start < 500;
        DryCompanion companion { lent, dl2.data() + start, dr2.data() + start, c.stereo };
        if (lend)
            host.lendCompanion (&companion);
        if (c.stereo)
        {
            alone.processStereo (wl.data() + start, wr.data() + start, count);
            separate.processStereo (dl.data() + start, dr.data() + start, count);
            host.processStereo (wl2.data() + start, wr2.data() + start, count);
        }
        else
        {
            alone.processMono (wl.data() + start, count);
            separate.processMono (dl.data() + start, count);
            host.processMono (wl2.data() + start, count);
        }
        EXPECT_EQ (companion.taken, lend && c.taken);
        if (! companion.taken)
        {
            if (c.stereo)
                lent.processStereo (dl2.data() + start, dr2.data() + start, count);
            else
                lent.processMono (dl2.data() + start, count);
        }
    }

    EXPECT_EQ (wl, wl2);
    EXPECT_EQ (dl, dl2);
    if (c.stereo)
    {
        EXPECT_EQ (wr, wr2);
        EXPECT_EQ (dr, dr2);
    }
}

INSTANTIATE_TEST_SUITE_P (LayoutsAndFactors, DiodeStageCompanion,
                          ::testing::Values (CompanionCase { true, 3, 3, true }, CompanionCase { true, 1, 1, true },
                                             CompanionCase { false, 2, 2, true }, CompanionCase { true, 3, 2, false },
                                             CompanionCase { false, 1, 3, false }));

/** A stereo stage with a lent dry alignment changes its instruction set between blocks (every
    level holds its histories so that the next block may run on another) and still gives the bits
    of one level throughout: at 1x (the stages' loop), and at each oversampling factor. */
TEST (InstructionSetChange, BetweenBlocksKeepsTheBits)
{
    const auto levels = test::runnableInstructionSets();
    const int blockSizes[] { 61, 128, 7, 300, 1, 64, 33, 250 };
    const auto length = std::accumulate (std::begin (blockSizes), std::end (blockSizes), 0);
    const auto rising = [&] (std::size_t block) { return levels[block % levels.size()]; };
    const auto falling = [&] (std::size_t block) { return levels[levels.size() - 1 - block % levels.size()]; };
    const auto highest = [&] (std::size_t) { return levels.back(); };

    for (const int exponent : { 0, 1, 2, 3 })
    {
        auto rendered = [&] (auto levelOfBlock)
        {
            DS1DiodeStageOS stage;
            prepare (stage, 48000.0f, exponent);
            OversamplingAlignment alignment;
            alignment.setSampleRate (48000.0f);
            alignment.setOversamplingExponent (exponent);
            alignment.update();
            std::vector<std::vector<float>> channels { testing::noise (length, 5u, 2.0f), testing::noise (length, 9u, 1.5f),
                                                       testing::noise (length, 13u, 0.7f), testing::noise (length, 17u, 0.4f) };
            auto at = [&] (std::size_t channel, int start) { return channels[channel].data() + start; };
            int start = 0;
            for (std::size_t block = 0; block < std::size (blockSizes); ++block)
            {
                const test::ScopedInstructionSetCeiling ceiling (levelOfBlock (block));
                const int count = blockSizes[block];
                DryCompanion companion { alignment, at (2, start), at (3, start), true };
                stage.lendCompanion (&companion);
                stage.processStereo (at (0, start), at (1, start), count);
                if (! companion.taken)
                    alignment.processStereo (at (2, start), at (3, start), count);
                start += count;
            }
            return channels;
        };

        const auto expected = rendered (highest);
        EXPECT_EQ (rendered (rising), expected) << "exponent " << exponent << ", levels rising block by block";
        EXPECT_EQ (rendered (falling), expected) << "exponent " << exponent << ", levels falling block by block";
    }
}

TEST (DiodeStageCompanion, ALoanLastsOneBlock)
{
    DS1DiodeStageOS stage;
    prepare (stage, 48000.0f, 2);
    OversamplingAlignment alignment;
    alignment.setSampleRate (48000.0f);
    alignment.setOversamplingExponent (2);
    alignment.update();
    auto wet = testing::noise (64, 3u), dry = wet;
    DryCompanion companion { alignment, dry.data(), dry.data(), false };
    stage.lendCompanion (&companion);
    stage.processMono (wet.data(), 64);
    ASSERT_TRUE (companion.taken);

    companion.taken = false;
    const auto before = dry;
    stage.processMono (wet.data(), 64);
    EXPECT_FALSE (companion.taken);
    EXPECT_EQ (dry, before);
}
} // namespace
} // namespace trakvel
