#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "ModelFixtures.h"
#include "dsp/SteppedValues.h"
#include "support/MessageLoop.h"
#include "support/ModelProbes.h"

namespace trakvel
{
namespace
{
using namespace std::chrono_literals;

constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;

/** An audio thread that feeds a model a steady tone block by block, faster than real time, and
    records its output and its fade state after every block. It stops once the model has been
    muted and has then played engaged for kSettledBlocks blocks (or after maxBlocks). */
class AudioThreadRun
{
public:
    static constexpr int kSettledBlocks = 50;

    AudioThreadRun (PedalModel& modelToRun, int maxBlocks)
        : model (modelToRun),
          outLeft (static_cast<std::size_t> (maxBlocks * kBlock)),
          outRight (outLeft.size()),
          states (static_cast<std::size_t> (maxBlocks))
    {
        thread = std::thread ([this, maxBlocks] { run (maxBlocks); });
    }

    ~AudioThreadRun() { join(); }

    /** Waits for the thread and trims the recordings to the blocks it processed. */
    void join()
    {
        if (! thread.joinable())
            return;
        thread.join();
        const auto blocks = static_cast<std::size_t> (blocksDone());
        states.resize (blocks);
        outLeft.resize (blocks * kBlock);
        outRight.resize (blocks * kBlock);
    }

    int blocksDone() const { return done.load (std::memory_order_acquire); }
    bool finished() const { return stopped.load (std::memory_order_acquire); }

    PedalModel& model;
    std::vector<float> outLeft, outRight;
    std::vector<FadeState> states;

private:
    void run (int maxBlocks)
    {
        bool sawMuted = false;
        int settled = 0;
        for (int b = 0; b < maxBlocks && settled < kSettledBlocks; ++b)
        {
            float* left = outLeft.data() + b * kBlock;
            float* right = outRight.data() + b * kBlock;
            for (int n = 0; n < kBlock; ++n)
            {
                const double t = static_cast<double> (b * kBlock + n) / kRate;
                left[n] = static_cast<float> (0.3 * std::sin (6.283185307179586 * 110.0 * t));
                right[n] = static_cast<float> (0.3 * std::sin (6.283185307179586 * 165.0 * t));
            }
            model.processStereo (left, right, kBlock);
            const auto state = model.getFadeState();
            states[static_cast<std::size_t> (b)] = state;
            sawMuted = sawMuted || state == FadeState::Muted;
            settled = (sawMuted && state == FadeState::Engaged) ? settled + 1 : 0;
            done.store (b + 1, std::memory_order_release);
            std::this_thread::sleep_for (2ms);
        }
        stopped.store (true, std::memory_order_release);
    }

    std::thread thread;
    std::atomic<int> done { 0 };
    std::atomic<bool> stopped { false };
};

float largestStep (const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float largest = 0.0f;
    for (std::size_t t = from + 1; t < to; ++t)
        largest = std::max (largest, std::abs (samples[t] - samples[t - 1]));
    return largest;
}

struct Change
{
    int fromExponent;
    int toExponent;
};
} // namespace

TEST (OversamplingChange, FadesOutAppliesOnTheMessageThreadAndFadesInWithoutAClick)
{
    constexpr int kMaxBlocks = 2000;
    constexpr int kChangeAtBlock = 30;

    for (const auto& kind : test::allModels())
    {
        for (const auto change : { Change { 0, 3 }, Change { 2, 1 } })
        {
            SCOPED_TRACE (kind.name + " exponent " + std::to_string (change.fromExponent) + " -> "
                          + std::to_string (change.toExponent));
            auto model = kind.make();
            test::prepareModel (*model, kRate, { 0.6f, 0.5f, 0.7f, change.fromExponent, true });

            AudioThreadRun run (*model, kMaxBlocks);
            ASSERT_TRUE (test::runMessageLoopUntil ([&] { return run.blocksDone() >= kChangeAtBlock; }, 10s));

            // What the processor's change scheduler does on the message thread.
            model->setParameter (ModuleModel::kNumOverSampling, oversamplingValue (static_cast<float> (change.toExponent)));
            model->updateParameter (ModuleModel::kNumOverSampling);
            ASSERT_TRUE (test::runMessageLoopUntil ([&] {
                model->finishOversamplingChange();
                return run.finished();
            }, 20s));
            run.join();

            EXPECT_EQ (model->getActiveOversamplingExponent(), change.toExponent);
            EXPECT_FALSE (PedalModelProbe::isOversamplingChangePending (*model));

            // The fade states the audio thread went through, in order.
            std::vector<FadeState> sequence;
            for (auto s : run.states)
                if (sequence.empty() || sequence.back() != s)
                    sequence.push_back (s);
            const std::vector<FadeState> expected { FadeState::Starting, FadeState::Engaged, FadeState::Muting,
                                                    FadeState::Muted,    FadeState::Starting, FadeState::Engaged };
            EXPECT_EQ (sequence, expected);

            // Seams: no sample-to-sample step larger than the tone's own in steady playing.
            const auto perBlock = static_cast<std::size_t> (kBlock);
            const std::size_t steadyBefore = 12 * perBlock, changeAt = kChangeAtBlock * perBlock;
            const std::size_t steadyAfter = run.outLeft.size() - (AudioThreadRun::kSettledBlocks - 10) * perBlock;
            ASSERT_EQ (run.states[steadyAfter / perBlock], FadeState::Engaged);
            for (const auto* out : { &run.outLeft, &run.outRight })
            {
                const float ownStep = std::max (largestStep (*out, steadyBefore, changeAt),
                                                largestStep (*out, steadyAfter, out->size()));
                EXPECT_GT (ownStep, 0.0f);
                EXPECT_LE (largestStep (*out, changeAt - perBlock, steadyAfter), ownStep * 1.02f);
            }
        }
    }
}

TEST (OversamplingChange, ModelThatIsNotEngagedAppliesAtTheFirstOfferAndStaysBypassed)
{
    RatDistortion model;
    test::prepareModel (model, kRate, { 0.5f, 0.5f, 0.5f, 0, false });
    model.setParameter (ModuleModel::kNumOverSampling, 2.0f / 3.0f);
    model.updateParameter (ModuleModel::kNumOverSampling);

    // A bypassed block runs no stage, so it declares the model silent at once.
    std::vector<float> left (kBlock, 0.25f), right (kBlock, -0.25f);
    model.processStereo (left.data(), right.data(), kBlock);
    EXPECT_TRUE (PedalModelProbe::isSilent (model));
    EXPECT_EQ (model.getActiveOversamplingExponent(), 0);

    model.finishOversamplingChange();
    EXPECT_EQ (model.getActiveOversamplingExponent(), 2);

    model.processStereo (left.data(), right.data(), kBlock);
    EXPECT_EQ (model.getFadeState(), FadeState::Bypassed);
    EXPECT_FALSE (PedalModelProbe::isOversamplingChangePending (model));
    EXPECT_EQ (left, std::vector<float> (kBlock, 0.25f));
}

TEST (OversamplingChange, ChangeWaitsWhileTheModelIsNotYetSilent)
{
    RatDistortion model;
    test::prepareModel (model, kRate);
    model.setParameter (ModuleModel::kNumOverSampling, 1.0f);
    model.updateParameter (ModuleModel::kNumOverSampling);

    // No block is processed, so the model never reaches silence.
    for (int offer = 0; offer < 4; ++offer)
        model.finishOversamplingChange();
    EXPECT_TRUE (PedalModelProbe::isOversamplingChangePending (model));
    EXPECT_EQ (model.getActiveOversamplingExponent(), 0);
}

TEST (OversamplingChange, SecondChangeDuringTheFadeInFadesOutFromTheLevelReached)
{
    RatDistortion model;
    test::prepareModel (model, kRate);
    // Half way through the 4096-sample fade-in after preparation.
    std::vector<float> left (2048, 0.3f), right (2048, 0.3f);
    model.processStereo (left.data(), right.data(), 2048);
    ASSERT_EQ (model.getFadeState(), FadeState::Starting);
    const float before = left.back();

    model.setParameter (ModuleModel::kNumOverSampling, 1.0f / 3.0f);
    model.updateParameter (ModuleModel::kNumOverSampling);
    std::vector<float> next (64, 0.3f), nextRight (64, 0.3f);
    model.processStereo (next.data(), nextRight.data(), 64);
    EXPECT_EQ (model.getFadeState(), FadeState::Muting);
    EXPECT_NEAR (next[0], before, std::abs (before) * 0.01f);
    EXPECT_LT (std::abs (next[63]), std::abs (before));
}
} // namespace trakvel
