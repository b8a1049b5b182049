#include <gtest/gtest.h>

#include <vector>

#include "core/ChangeScheduler.h"
#include "core/PedalModels.h"
#include "dsp/clipper/DiodeStagesOS.h"
#include "dsp/tables/GeneratedTables.h"
#include "dsp/tables/ModelTableReaders.h"
#include "support/ModelProbes.h"
#include "support/OversamplingProbes.h"
#include "support/ProcessingPathProbes.h"
#include "support/TableProbes.h"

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
// At a rate without an embedded table the instance a switch back drops has played on the table
// solved for its rate; the spare that replaces it is prepared on the stand-in and must take the
// solved table from its first block too, as the instance it replaces would have played it.
TEST_F (ChangeSchedulerTest, TheSpareOfASwitchBackStartsOnTheSolvedTableItsPredecessorPlayed)
{
    constexpr double kUncoveredRate = 50000.0;
    constexpr double kBlockSeconds = kBlock / kUncoveredRate;
    constexpr int kLead = 2;
    const auto awaitedRate = [] (const PedalModel& lead)
    {
        const auto& stage = static_cast<const SuperLeadDiodeStageOS&> (PedalModelProbe::clippingStage (lead));
        return Diode2TableReaderProbe::awaitedRate (DiodeStageProbe::reader (stage));
    };

    bank.setLive (kDistortionType, modelValue (float (kLead)));
    path.prepare (kUncoveredRate, kBlock);
    GeneratedTables::instance().waitUntilIdle();
    ASSERT_NE (GeneratedTables::instance().find (kLeadTableTag, float (kUncoveredRate)), nullptr);
    scheduler.offerSolvedTables();
    scheduler.start (0.0);
    auto& played = *models.pedals()[kLead];
    auto& spare = *models.pedals()[kNumModels + kLead];
    playBlock();
    ASSERT_EQ (awaitedRate (played), 0.0f) << "the pedal played takes the solved table at its first block";

    double now = kBlockSeconds;
    const auto handOver = [&] (int model)
    {
        requestModelAt (model, now);
        for (; scheduler.isChangePending(); now += kBlockSeconds)
        {
            scheduler.tick (now);
            playBlock();
        }
    };
    handOver (1);
    ASSERT_TRUE (ProcessingPathProbe::isCrossFading (path));
    handOver (kLead);
    ASSERT_TRUE (ProcessingPathProbe::isCrossFading (path)) << "the switch back comes within the cross-fade";
    ASSERT_EQ (ProcessingPathProbe::targetModel (path), kLead);
    EXPECT_EQ (awaitedRate (spare), 0.0f);
}
} // namespace trakvel
