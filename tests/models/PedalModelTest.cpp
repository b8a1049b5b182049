#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModelFixtures.h"
#include "support/ModelProbes.h"

namespace trakvel
{
namespace
{
using test::allModels;
using test::prepareModel;

std::vector<float> sine (std::size_t length, double cyclesPerSample, float amplitude)
{
    std::vector<float> samples (length);
    for (std::size_t n = 0; n < length; ++n)
    {
        const double phase = 6.283185307179586 * cyclesPerSample * static_cast<double> (n);
        samples[n] = amplitude * static_cast<float> (std::sin (phase));
    }
    return samples;
}

void processInBlocks (PedalModel& model, std::vector<float>& left, std::vector<float>& right, int blockSize)
{
    for (std::size_t start = 0; start < left.size(); start += static_cast<std::size_t> (blockSize))
    {
        const int n = static_cast<int> (std::min (left.size() - start, static_cast<std::size_t> (blockSize)));
        model.processStereo (left.data() + start, right.data() + start, n);
    }
}
} // namespace

TEST (PedalModel, FadeLengthsFollowTheSampleRate)
{
    struct Case
    {
        float rate;
        int engageFade;
        int startFade;
        int oversamplingFade;
    };
    const Case cases[] = {
        { 44100.0f, 2048, 4096, 11025 },
        { 96000.0f, 4096, 8192, 24000 },
        { 34049.0f, 1024, 2048, 8512 },
        { 34050.0f, 2048, 4096, 8512 },
    };

    for (const auto& c : cases)
    {
        Distortion3Distortion starting;
        prepareModel (starting, c.rate);
        EXPECT_EQ (starting.getFadeState(), FadeState::Starting);
        EXPECT_EQ (PedalModelProbe::fadeLength (starting), c.startFade) << c.rate;
        EXPECT_EQ (PedalModelProbe::fadeStep (starting), 1.0f / static_cast<float> (c.startFade)) << c.rate;

        Distortion3Distortion engaging;
        prepareModel (engaging, c.rate);
        engaging.setParameter (ModuleModel::kBypass, 0.0f);
        engaging.updateParameter (ModuleModel::kBypass);
        EXPECT_EQ (engaging.getFadeState(), FadeState::Disengaging);
        EXPECT_EQ (PedalModelProbe::fadeLength (engaging), c.engageFade) << c.rate;

        Distortion3Distortion changing;
        prepareModel (changing, c.rate);
        std::vector<float> engagedLeft (8192, 0.1f), engagedRight (8192, 0.1f);
        changing.processStereo (engagedLeft.data(), engagedRight.data(), 8192);
        changing.setParameter (ModuleModel::kNumOverSampling, 1.0f / 3.0f);
        changing.updateParameter (ModuleModel::kNumOverSampling);
        std::vector<float> left (64, 0.1f), right (64, 0.1f);
        changing.processStereo (left.data(), right.data(), 64);
        EXPECT_EQ (changing.getFadeState(), FadeState::Muting);
        EXPECT_EQ (PedalModelProbe::fadeLength (changing), c.oversamplingFade) << c.rate;
    }
}

TEST (PedalModel, FadesInFromExactSilenceToTheFullChainOutputAfterUpdateAllParameters)
{
    for (const auto& kind : allModels())
    {
        auto faded = kind.make();
        auto chainOnly = kind.make();
        prepareModel (*faded, 44100.0f);
        prepareModel (*chainOnly, 44100.0f);

        auto left = sine (8192, 220.0 / 44100.0, 0.3f), right = sine (8192, 330.0 / 44100.0, 0.3f);
        auto chainLeft = left, chainRight = right;
        processInBlocks (*faded, left, right, 512);
        for (std::size_t start = 0; start < chainLeft.size(); start += 512)
            test::runChainOf (*chainOnly, chainLeft.data() + start, chainRight.data() + start, 512);

        EXPECT_EQ (left[0], 0.0f) << kind.name;
        EXPECT_EQ (right[0], 0.0f) << kind.name;
        for (std::size_t t = 1; t < 4096; ++t)
        {
            const float wetGain = static_cast<float> (t) / 4096.0f;
            ASSERT_EQ (left[t], chainLeft[t] * wetGain) << kind.name << " sample " << t;
            ASSERT_EQ (right[t], chainRight[t] * wetGain) << kind.name << " sample " << t;
        }
        for (std::size_t t = 4096; t < left.size(); ++t)
        {
            ASSERT_EQ (left[t], chainLeft[t]) << kind.name << " sample " << t;
            ASSERT_EQ (right[t], chainRight[t]) << kind.name << " sample " << t;
        }
        EXPECT_EQ (faded->getFadeState(), FadeState::Engaged) << kind.name;
    }
}

TEST (PedalModel, MutingBlockTurnsSilentMidBlockAndTheNextBlockRunsNoStage)
{
    RatDistortion model;
    prepareModel (model, 44100.0f);
    auto left = sine (8192, 440.0 / 44100.0, 0.3f), right = left;
    processInBlocks (model, left, right, 512);
    ASSERT_EQ (model.getFadeState(), FadeState::Engaged);

    model.setParameter (ModuleModel::kNumOverSampling, 1.0f);
    model.updateParameter (ModuleModel::kNumOverSampling);

    // 11025 samples of fade: the third block of 4000 reaches silence at its sample 3025 or so.
    std::vector<float> blockLeft, blockRight;
    for (int block = 0; block < 3; ++block)
    {
        EXPECT_FALSE (PedalModelProbe::isSilent (model));
        blockLeft = sine (4000, 440.0 / 44100.0, 0.3f);
        blockRight = blockLeft;
        model.processStereo (blockLeft.data(), blockRight.data(), 4000);
    }
    ASSERT_EQ (model.getFadeState(), FadeState::Muted);
    std::size_t lastSound = 0;
    for (std::size_t t = 0; t < blockLeft.size(); ++t)
        if (blockLeft[t] != 0.0f)
            lastSound = t;
    EXPECT_GT (lastSound, 2900u);
    EXPECT_LT (lastSound, 3100u);
    EXPECT_FALSE (PedalModelProbe::isSilent (model));

    blockLeft = sine (512, 440.0 / 44100.0, 0.3f);
    blockRight = blockLeft;
    model.processStereo (blockLeft.data(), blockRight.data(), 512);
    EXPECT_TRUE (PedalModelProbe::isSilent (model));
    EXPECT_EQ (blockLeft, std::vector<float> (512, 0.0f));
    EXPECT_EQ (blockRight, std::vector<float> (512, 0.0f));
    // Still waiting for the change to be applied on the message thread.
    EXPECT_EQ (model.getActiveOversamplingExponent(), 0);
}

TEST (PedalModel, BypassedBlockLeavesTheInputUntouched)
{
    for (const auto& kind : allModels())
    {
        auto model = kind.make();
        prepareModel (*model, 48000.0f, { 0.5f, 0.5f, 0.5f, 2, false });
        ASSERT_EQ (model->getFadeState(), FadeState::Bypassed);
        const auto input = sine (2048, 0.01, 0.5f);
        auto left = input, right = input;
        model->processStereo (left.data(), right.data(), 2048);
        EXPECT_EQ (left, input) << kind.name;
        EXPECT_EQ (right, input) << kind.name;
    }
}

TEST (PedalModel, MonoBlockEqualsTheFirstChannelOfAStereoBlock)
{
    for (const auto& kind : allModels())
    {
        auto mono = kind.make();
        auto stereo = kind.make();
        prepareModel (*mono, 48000.0f, { 0.7f, 0.3f, 0.8f, 1, true });
        prepareModel (*stereo, 48000.0f, { 0.7f, 0.3f, 0.8f, 1, true });

        auto monoSamples = sine (6144, 196.0 / 48000.0, 0.4f);
        auto left = monoSamples;
        auto right = sine (6144, 300.0 / 48000.0, 0.2f);
        for (std::size_t start = 0; start < monoSamples.size(); start += 1024)
        {
            mono->processMono (monoSamples.data() + start, 1024);
            stereo->processStereo (left.data() + start, right.data() + start, 1024);
        }
        EXPECT_EQ (monoSamples, left) << kind.name;
    }
}

TEST (PedalModel, EngageAndDisengageCrossFadeOverTheRampLength)
{
    RatDistortion model;
    prepareModel (model, 44100.0f, { 0.5f, 0.5f, 0.5f, 0, false });
    model.setParameter (ModuleModel::kBypass, 1.0f);
    model.updateParameter (ModuleModel::kBypass);
    ASSERT_EQ (model.getFadeState(), FadeState::Engaging);

    auto left = sine (2049, 0.01, 0.3f), right = left;
    model.processStereo (left.data(), right.data(), 2048);
    EXPECT_EQ (model.getFadeState(), FadeState::Engaging);
    model.processStereo (left.data() + 2048, right.data() + 2048, 1);
    EXPECT_EQ (model.getFadeState(), FadeState::Engaged);

    model.setParameter (ModuleModel::kBypass, 0.0f);
    model.updateParameter (ModuleModel::kBypass);
    auto tail = sine (4096, 0.01, 0.3f), tailRight = tail;
    model.processStereo (tail.data(), tailRight.data(), 4096);
    EXPECT_EQ (model.getFadeState(), FadeState::Bypassed);
    const auto input = sine (4096, 0.01, 0.3f);
    for (std::size_t t = 2049; t < 4096; ++t)
        ASSERT_EQ (tail[t], input[t]) << t;
}

TEST (PedalModel, NumOverSamplingValuesSelectTheirExponents)
{
    struct Case
    {
        float value;
        int exponent;
    };
    RatDistortion model;
    // Values outside 0..1 stay inside the four factors.
    for (const auto c : { Case { 0.0f, 0 }, Case { 0.33333334f, 1 }, Case { 0.6666667f, 2 }, Case { 1.0f, 3 },
                          Case { 2.0f, 3 }, Case { -1.0f, 0 } })
    {
        model.setParameter (ModuleModel::kNumOverSampling, c.value);
        EXPECT_EQ (PedalModelProbe::oversamplingExponent (model), c.exponent) << c.value;
        EXPECT_EQ (model.getParameter (ModuleModel::kNumOverSampling), c.value);
    }
}

TEST (PedalModel, LevelKnobWritesLevelTimesTheModelsScale)
{
    for (const auto& kind : allModels())
    {
        auto model = kind.make();
        EXPECT_EQ (model->getNumParameters(), 5);
        model->setParameter (ModuleModel::kLevel, 1.0f);
        EXPECT_EQ (PedalModelProbe::levelSetting (*model), kind.levelScale) << kind.name;
        model->setParameter (ModuleModel::kLevel, 0.0f);
        EXPECT_EQ (PedalModelProbe::levelSetting (*model), 0.0f) << kind.name;
    }
}

TEST (PedalModel, ParameterIndexOutsideTheModelChangesNothing)
{
    CrunchBoxDistortion model;
    model.setParameter (7, 0.9f);
    model.setParameter (-1, 0.9f);
    const float defaults[] = { 1.0f, 0.5f, 0.5f, 0.5f, 0.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (model.getParameter (i), defaults[i]) << i;
    EXPECT_EQ (PedalModelProbe::levelSetting (model), -0.15f);
}

TEST (PedalModel, LevelChangeWithoutUpdateGlidesAtTheNextBlock)
{
    RatDistortion changed, unchanged;
    prepareModel (changed, 44100.0f);
    prepareModel (unchanged, 44100.0f);
    auto a = sine (8192, 0.005, 0.3f), b = a, a2 = a, b2 = a;
    processInBlocks (changed, a, a2, 512);
    processInBlocks (unchanged, b, b2, 512);

    changed.setParameter (ModuleModel::kLevel, 1.0f);
    auto x = sine (4096, 0.005, 0.3f), y = x, x2 = x, y2 = x;
    changed.processStereo (x.data(), x2.data(), 4096);
    unchanged.processStereo (y.data(), y2.data(), 4096);
    // Level 0.5 -> 1: the gain doubles over the 2048-sample ramp, then stays doubled.
    const auto energy = [] (const std::vector<float>& v, std::size_t from, std::size_t to)
    {
        double sum = 0.0;
        for (auto t = from; t < to; ++t)
            sum += static_cast<double> (v[t]) * v[t];
        return sum;
    };
    EXPECT_NEAR (energy (x, 0, 16) / energy (y, 0, 16), 1.0, 0.01);
    EXPECT_NEAR (energy (x, 1016, 1032) / energy (y, 1016, 1032), 1.5 * 1.5, 0.02);
    EXPECT_NEAR (energy (x, 2048, 4096) / energy (y, 2048, 4096), 4.0, 1e-3);
}

TEST (PedalModel, BlockLongerThanTheBlockSizeGrowsTheScratchBuffers)
{
    DS1Distortion model;
    prepareModel (model, 48000.0f);
    model.setBlockSize (16384);
    auto left = sine (20000, 0.01, 0.3f), right = left;
    model.processStereo (left.data(), right.data(), 20000);
    EXPECT_EQ (model.getBlockSize(), 20000);
    for (float v : left)
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_EQ (model.getFadeState(), FadeState::Engaged);
}
} // namespace trakvel
