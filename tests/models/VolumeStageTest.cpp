#include <gtest/gtest.h>

#include <vector>

#include "models/VolumeStage.h"
#include "support/ModelProbes.h"

namespace trakvel
{
TEST (VolumeStage, RampLengthFollowsTheSampleRate)
{
    struct Case
    {
        float rate;
        int length;
    };
    for (const auto c : { Case { 34049.0f, 1024 }, Case { 34050.0f, 2048 }, Case { 44100.0f, 2048 },
                          Case { 96000.0f, 4096 }, Case { 136000.0f, 8192 } })
    {
        VolumeStage stage;
        stage.setSampleRate (c.rate);
        EXPECT_EQ (VolumeStageProbe::rampLength (stage), c.length) << c.rate << " Hz";
    }
}

TEST (VolumeStage, FirstBlockAfterResetGlidesFromSilenceToTheTarget)
{
    VolumeStage stage;
    stage.setSampleRate (44100.0f);
    stage.resetSmoothing();
    stage.targetGain = 1.0f;

    std::vector<float> left (4096, 1.0f), right (4096, -1.0f);
    stage.processStereo (left.data(), right.data(), 4096);

    const float step = 1.0f / 2048.0f;
    for (int n : { 0, 1, 1000, 2047 })
    {
        EXPECT_NEAR (left[static_cast<std::size_t> (n)], step * static_cast<float> (n + 1), 1e-6f) << n;
        EXPECT_EQ (right[static_cast<std::size_t> (n)], -left[static_cast<std::size_t> (n)]) << n;
    }
    EXPECT_NEAR (left[3000], 1.0f, 1e-5f);
    EXPECT_EQ (left[3000], left[4095]);
}

TEST (VolumeStage, NewTargetDuringAGlideRestartsItFromTheCurrentGain)
{
    VolumeStage stage;
    stage.setSampleRate (44100.0f);
    stage.targetGain = 1.0f;
    std::vector<float> block (1024, 1.0f);
    stage.processMono (block.data(), 1024);
    const float reached = VolumeStageProbe::currentGain (stage);
    EXPECT_NEAR (reached, 0.5f, 1e-6f);

    stage.targetGain = 0.0f;
    std::vector<float> next (2048, 1.0f);
    stage.processMono (next.data(), 2048);
    EXPECT_NEAR (next[0], reached - reached / 2048.0f, 1e-6f);
    EXPECT_NEAR (next[1023], reached / 2.0f, 1e-5f);
    EXPECT_NEAR (next[2047], 0.0f, 1e-5f);
}

TEST (VolumeStage, MonoEqualsTheFirstChannelOfStereo)
{
    VolumeStage mono, stereo;
    for (auto* stage : { &mono, &stereo })
    {
        stage->setSampleRate (48000.0f);
        stage->targetGain = -1.2f;
    }
    std::vector<float> a (3000), b (3000), c (3000);
    for (std::size_t n = 0; n < a.size(); ++n)
        a[n] = c[n] = 0.001f * static_cast<float> (n), b[n] = 1.0f;
    mono.processMono (a.data(), 3000);
    stereo.processStereo (c.data(), b.data(), 3000);
    EXPECT_EQ (a, c);
}
} // namespace trakvel
