#include <gtest/gtest.h>

#include <vector>

#include "core/ChangeScheduler.h"
#include "core/PedalModels.h"
#include "support/ModelProbes.h"
#include "support/ProcessingPathProbes.h"

namespace trakvel
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

class ChangeSchedulerTest : public ::testing::Test
{
protected:
    ProgramBank bank;
    PedalModels models;
    ProcessingPath path { models.instances(), bank };
    ChangeScheduler scheduler { path, models.pedals() };

    void SetUp() override
    {
        path.prepare (kRate, kBlock);
        scheduler.start (0.0);
    }

    void playBlock()
    {
        juce::AudioBuffer<float> block (2, kBlock);
        for (int i = 0; i < kBlock; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, 0.25f);
        path.process (block, 2, 2);
    }

    void requestModelAt (int model, double seconds)
    {
        bank.setLive (kDistortionType, modelValue (float (model)));
        scheduler.requestChange();
        scheduler.noteRequests (seconds);
    }
};
} // namespace

TEST_F (ChangeSchedulerTest, ChangeReachesThePathOnlyWhenItsWaitAfterTheLatestRequestHasRunOut)
{
    struct Case
    {
        std::vector<double> requests;
        double tick;
        bool reached;
    };
    const Case cases[] {
        { { 0.0 }, 0.049, false },
        { { 0.0 }, 0.05, true },
        { { 0.0, 0.03 }, 0.06, false },
        { { 0.0, 0.03 }, 0.08, true },
    };

    for (const auto& c : cases)
    {
        bank.setLive (kDistortionType, modelValue (0.0f));
        SetUp();
        int model = 0;
        for (const auto seconds : c.requests)
            requestModelAt (++model, seconds);

        scheduler.tick (c.tick);
        playBlock();
        EXPECT_EQ (ProcessingPathProbe::targetModel (path), c.reached ? model : 0) << "tick at " << c.tick;
        EXPECT_EQ (scheduler.isChangePending(), ! c.reached) << "tick at " << c.tick;
    }
}

TEST_F (ChangeSchedulerTest, StartForgetsEarlierRequests)
{
    requestModelAt (2, 0.0);
    bank.setLive (kDistortionType, modelValue (3.0f));
    scheduler.requestChange();
    scheduler.start (1.0);
    EXPECT_FALSE (scheduler.isChangePending());

    scheduler.tick (2.0);
    playBlock();
    EXPECT_EQ (ProcessingPathProbe::targetModel (path), 0);
}

TEST_F (ChangeSchedulerTest, PedalsFinishTheirOversamplingChangeOnlyOnTheHandOverPeriod)
{
    bank.setLive (kOversampling, oversamplingValue (3.0f));
    scheduler.requestChange();
    scheduler.tick (0.0);
    scheduler.tick (ChangeScheduler::kDeferralSeconds);

    auto& heard = *models.pedals()[0];
    for (int b = 0; b < 200 && ! PedalModelProbe::isSilent (heard); ++b)
        playBlock();
    ASSERT_TRUE (PedalModelProbe::isSilent (heard));

    scheduler.tick (ChangeScheduler::kHandOverPeriodSeconds - 0.001);
    EXPECT_EQ (heard.getActiveOversamplingExponent(), 0) << "before the period has come round";

    scheduler.tick (ChangeScheduler::kHandOverPeriodSeconds);
    EXPECT_EQ (heard.getActiveOversamplingExponent(), 3);
}
} // namespace trakvel
