#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

#include "dsp/clipper/DiodeStagesOS.h"
#include "support/TestSignals.h"
#include "models/DS1Stages.h"
#include "models/Distortion3Stages.h"
#include "models/ChainLayout.h"
#include "models/FixedGainStage.h"
#include "models/OpampLimiterStage.h"
#include "dsp/StagesTogether.h"
#include "models/SuperLeadStages.h"
#include "models/VolumeStage.h"

namespace trakvel
{
namespace
{
constexpr float kRate = 48000.0f;

template <typename Stage>
void prepare (Stage& stage, int exponent)
{
    stage.setSampleRate (kRate);
    if constexpr (std::is_base_of_v<OversamplingBase2, Stage>)
    {
        stage.setOversamplingExponent (exponent);
        stage.applyOversampling();
    }
    else
        stage.update();
}

/** Three chains of the kinds the pedals have: a one-dimensional table between two filters; the
    input stage and limiter before a two-dimensional table; a fixed output factor at the end. */
struct ClassicChain
{
    Distortion3GainStage gain;
    Distortion3DiodeStageOS diode;
    Distortion3FilterStage tone;
    VolumeStage volume;

    template <typename Fn>
    void apply (Fn fn)
    {
        fn (gain, diode, tone, volume);
    }
    void turnKnobs (float value)
    {
        gain.knobValue = value;
        gain.update();
        tone.knobValue = 1.0f - value;
        tone.update();
        volume.targetGain = value;
    }
};

struct HeavyChain
{
    DS1InputStage input;
    OpampLimiterStage limiter;
    DS1GainStage gain;
    DS1DiodeStageOS diode;
    DS1ToneStage tone;
    VolumeStage volume;

    template <typename Fn>
    void apply (Fn fn)
    {
        fn (input, limiter, gain, diode, tone, volume);
    }
    void turnKnobs (float value)
    {
        gain.knobValue = value;
        gain.update();
        volume.targetGain = -value;
    }
};

struct LeadChain
{
    SuperLeadDriveStage drive;
    SuperLeadDiodeStageOS diode;
    SuperLeadToneStage tone;
    FixedGainStage output { -0.6f };

    template <typename Fn>
    void apply (Fn fn)
    {
        fn (drive, diode, tone, output);
    }
    void turnKnobs (float value)
    {
        drive.knobValue = value;
        drive.update();
        tone.levelValue = value;
        tone.update();
    }
};

template <typename Chain>
class StagesTogether : public ::testing::Test
{
};

using Chains = ::testing::Types<ClassicChain, HeavyChain, LeadChain>;
TYPED_TEST_SUITE (StagesTogether, Chains);

/** Runs one chain with runTogether (chain, left, right, numSamples) and a second one stage by
    stage, over the same noise in blocks of many sizes, and expects the same samples. Blocks
    shorter than a loop's pipeline fill and empty it inside one block; the knobs turn between
    some blocks, so the coefficient and gain glides run across many of them. */
template <typename Chain, typename RunTogether>
void expectTheStagesInTurn (int exponent, bool stereo, RunTogether runTogether)
{
    const int blockSizes[] = { 1, 2, 3, 5, 4, 7, 1, 64, 9, 300, 2, 11, 1000 };
    constexpr int kLength = 4000;

    Chain together, inTurn;
    for (auto* chain : { &together, &inTurn })
        chain->apply ([exponent] (auto&... stage) { (prepare (stage, exponent), ...); });

    auto left = testing::noise (kLength, 21u, 0.9f), right = testing::noise (kLength, 22u, 0.4f);
    auto leftInTurn = left, rightInTurn = right;

    int start = 0;
    for (std::size_t block = 0; start < kLength; ++block)
    {
        const int size = std::min (blockSizes[block % std::size (blockSizes)], kLength - start);
        if (block % 4 == 3)
            for (auto* chain : { &together, &inTurn })
                chain->turnKnobs (static_cast<float> (block % 7) / 7.0f);

        runTogether (together, left.data() + start, stereo ? right.data() + start : nullptr, size);

        float* lInTurn = leftInTurn.data() + start;
        float* rInTurn = rightInTurn.data() + start;
        inTurn.apply (
            [&] (auto&... stage)
            {
                if (stereo)
                    (stage.processStereo (lInTurn, rInTurn, size), ...);
                else
                    (stage.processMono (lInTurn, size), ...);
            });
        start += size;
    }

    for (std::size_t n = 0; n < left.size(); ++n)
    {
        ASSERT_EQ (left[n], leftInTurn[n]) << (stereo ? "stereo" : "mono") << ", exponent " << exponent << ", sample " << n;
        ASSERT_EQ (right[n], rightInTurn[n]) << (stereo ? "stereo" : "mono") << ", exponent " << exponent << ", sample " << n;
    }
}

TYPED_TEST (StagesTogether, OneLoopGivesWhatTheStagesGiveInTurn)
{
    for (const bool stereo : { true, false })
        expectTheStagesInTurn<TypeParam> (0, stereo, [] (TypeParam& chain, float* left, float* right, int numSamples)
                                          { chain.apply ([&] (auto&... stage) { together::run (left, right, numSamples, stage...); }); });
}

TYPED_TEST (StagesTogether, TheClippingStagesLoopGivesWhatTheStagesGiveInTurn)
{
    // While the clipping stage oversamples, a stereo block runs every stage inside its loop.
    for (const int exponent : { 1, 2, 3 })
        expectTheStagesInTurn<TypeParam> (exponent, true, [] (TypeParam& chain, float* left, float* right, int numSamples)
                                          {
                                              ChainLayout layout;
                                              chain.apply ([&] (auto&... stage) { layout.setStages (stage...); });
                                              layout.runAroundClipping (layout, left, right, numSamples);
                                          });
}
} // namespace
} // namespace trakvel
