// The warm-up an incoming model gets on the driver must leave no trace in what it plays: a model
// run over the warm-up phrase and prepared again plays exactly as one prepared once, for every
// pedal, every oversampling factor and both layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ModelWarmUp.h"
#include "core/PedalModels.h"

namespace trakvel
{
namespace
{
constexpr float kRate = 48000.0f;
constexpr int kHostBlock = 128;

/** What ProcessingPath does to a model to prepare it to be faded in. */
void prepareToFadeIn (ModuleModel& model, int exponent)
{
    model.reset();
    model.setParameter (ModuleModel::kBypass, 1.0f);
    model.setParameter (ModuleModel::kDistortion, 0.8f);
    model.setParameter (ModuleModel::kTone, 0.3f);
    model.setParameter (ModuleModel::kLevel, 0.6f);
    model.setParameter (ModuleModel::kNumOverSampling, oversamplingValue (float (exponent)));
    model.updateAllParameters();
}

/** A plucked note and its decay, in host blocks; the second channel a different mix. */
std::vector<float> play (ModuleModel& model, bool stereo)
{
    constexpr int kFrames = 6000;
    std::vector<float> left (kFrames), right (kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
        const float envelope = 0.7f * std::exp (-0.0008f * float (i));
        left[size_t (i)] = envelope * std::sin (0.0147f * float (i));
        right[size_t (i)] = envelope * std::sin (0.0211f * float (i) + 0.4f);
    }
    for (int start = 0; start < kFrames; start += kHostBlock)
    {
        const int n = std::min (kHostBlock, kFrames - start);
        if (stereo)
            model.processStereo (left.data() + start, right.data() + start, n);
        else
            model.processMono (left.data() + start, n);
    }
    if (stereo)
        left.insert (left.end(), right.begin(), right.end());
    return left;
}
} // namespace

TEST (ModelWarmUp, AModelWarmedUpAndPreparedAgainPlaysExactlyAsOnePreparedOnce)
{
    PedalModels models;
    const auto pedals = models.pedals();
    for (auto* pedal : pedals)
    {
        pedal->setSampleRate (kRate);
        pedal->setBlockSize (16384);
    }
    ModelWarmUp warmUp;
    warmUp.prepare (kHostBlock);

    for (int model = 0; model < kNumModels; ++model)
        for (int exponent = 0; exponent < 4; ++exponent)
            for (const bool stereo : { false, true })
            {
                auto& once = *pedals[size_t (model)];
                auto& warmed = *pedals[size_t (kNumModels + model)];
                // Both have played before, at another factor: a model is warmed up with a history.
                for (auto* used : { &once, &warmed })
                {
                    prepareToFadeIn (*used, (exponent + 1) % 4);
                    play (*used, ! stereo);
                }

                prepareToFadeIn (once, exponent);
                prepareToFadeIn (warmed, exponent);
                warmUp.run (warmed, stereo);
                prepareToFadeIn (warmed, exponent);

                EXPECT_EQ (play (once, stereo), play (warmed, stereo))
                    << "pedal " << model << ", factor " << (1 << exponent) << (stereo ? ", stereo" : ", mono");
            }
}
} // namespace trakvel
