/*
 * Drives a ProcessingPath over ten spy models, two instances for each of the five models, whose
 * plain gains and call logs let the tests check output by arithmetic and calls as strings. Values
 * go into the bank with setLive(). Knob values reach the path in the next process(), while a new
 * model or oversampling factor needs postDeferredChange() first and then a block that takes it up.
 * takeLog() empties a spy's log, so an expectation on it covers the calls since the last one
 * taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ProcessingPath.h"
#include "support/SpyModel.h"
#include "support/ProcessingPathProbes.h"

using namespace trakvel;
using trakvel::testing::SpyModel;

namespace
{
constexpr double kRate = 44100.0;
// At 44100 Hz the ramp length is 2048 frames, so a gain glide takes four of these blocks and a
// model cross-fade, two ramp lengths, takes eight.
constexpr int kBlock = 512;

// The phase offset of 0.7 per channel makes the channels differ, so swapping them or copying one
// over the other shows up in a comparison. The same arguments give the same samples, which lets a
// test call this again to get its original input back.
juce::AudioBuffer<float> tone (int channels, int frames, float amplitude = 0.25f)
{
    juce::AudioBuffer<float> audio (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, amplitude * std::sin (0.031f * float (i) + 0.7f * float (ch)));
    return audio;
}

// Compares exactly, with no tolerance, and a NaN on either side counts as a difference. The length
// comes from `a`, so `b` must have at least as many frames.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channel, i) != b.getSample (channel, i))
            return false;
    return true;
}

class ProcessingPathTest : public ::testing::Test
{
protected:
    ProgramBank bank;
    // Each model's instance played after preparation, and its spare (the same gain).
    SpyModel m0 { 1.0f }, m1 { 2.0f }, m2 { 3.0f }, m3 { 4.0f }, m4 { 5.0f };
    SpyModel s0 { 1.0f }, s1 { 2.0f }, s2 { 3.0f }, s3 { 4.0f }, s4 { 5.0f };
    // Holds the five played instances and then their spares in the same model order. Loops use it
    // to check that instances outside a change stay untouched.
    std::array<SpyModel*, 2 * kNumModels> spies { &m0, &m1, &m2, &m3, &m4, &s0, &s1, &s2, &s3, &s4 };
    // Declared last because it works on the spies and the bank above: they exist before it is
    // constructed and outlive it on destruction.
    ProcessingPath path { { { { &m0, &m1, &m2, &m3, &m4 }, { &s0, &s1, &s2, &s3, &s4 } } }, bank };

    // Empties the logs afterwards, so that the calls made by the preparation do not mix with those
    // a test is looking for. A test that checks the preparation itself calls path.prepare()
    // instead.
    void prepare (double rate = kRate)
    {
        path.prepare (rate, kBlock);
        for (auto* spy : spies)
            spy->takeLog();
    }

    /** Plays `frames` of a constant level in host blocks; returns the first channel. */
    std::vector<float> playConstant (float level, int frames, int channels = 2)
    {
        std::vector<float> out;
        // Plays whole blocks only, so a frame count that is not a multiple of 512 is rounded up
        // and the returned vector is longer than asked: 600 frames give 1024.
        for (int done = 0; done < frames; done += kBlock)
        {
            // process() works in place, so the level is filled into a new buffer for each block;
            // reusing the last one would feed the output back in.
            juce::AudioBuffer<float> block (channels, kBlock);
            for (int ch = 0; ch < channels; ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), level, kBlock);
            path.process (block, channels, channels);
            out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + kBlock);
        }
        return out;
    }
};
} // namespace

TEST_F (ProcessingPathTest, BlocksPassUntouchedBeforePreparation)
{
    auto audio = tone (2, kBlock);
    const auto original = audio;
    path.process (audio, 2, 2);
    EXPECT_TRUE (sameSamples (audio, original, 0));
    EXPECT_TRUE (sameSamples (audio, original, 1));
    EXPECT_EQ (m0.blocksProcessed, 0);
}

TEST_F (ProcessingPathTest, ReinitialisationFollowsTheModelCallingOrder)
{
    bank.setLive (kDistortion, 0.2f);
    bank.setLive (kOversampling, 0.6666667f);
    // Goes round the fixture's prepare(), which would throw away the log this test compares.
    path.prepare (kRate, kBlock);

    // Parameters 1 and 4 carry the two values set above. The order matters as much as the values:
    // state and smoothing are reset first, the parameters are set next, and one
    // updateAllParameters closes the sequence.
    const std::vector<std::string> expected { "clearState",
                                              "resetSmoothing",
                                              "setParameter 0 1.000000",
                                              "setParameter 1 0.200000",
                                              "setParameter 2 0.500000",
                                              "setParameter 3 0.500000",
                                              "setParameter 4 0.666667",
                                              "updateAllParameters" };
    // The spares must be initialised like the instances that play first, since a later switch may
    // bring them into use.
    for (auto* spy : spies)
    {
        EXPECT_EQ (spy->takeLog(), expected);
        EXPECT_EQ (spy->getBlockSize(), ProcessingPath::kMinBufferFrames);
        EXPECT_EQ (spy->getSampleRate(), 44100.0f);
    }

    // The value is spread over four factors, index 0 to 3, in steps of a third: 0.6666667 * 3
    // gives 2.
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (path), 2);
}

TEST_F (ProcessingPathTest, SwitchedOffEffectPassesInputThroughIncludingMonoOnTwoOutputs)
{
    // Switched off before preparation, so there is no fade to wait for and the very first block
    // must already match the input exactly.
    bank.setLive (kOnBypass, 0.0f);
    prepare();

    auto stereo = tone (2, kBlock);
    const auto original = stereo;
    path.process (stereo, 2, 2);
    EXPECT_TRUE (sameSamples (stereo, original, 0));
    EXPECT_TRUE (sameSamples (stereo, original, 1));

    auto monoIn = tone (2, kBlock);
    // The second channel is silent on the way in. With one input and two outputs, the path must
    // fill it from the first channel.
    monoIn.clear (1, 0, kBlock);
    path.process (monoIn, 1, 2);
    EXPECT_TRUE (sameSamples (monoIn, original, 0));
    for (int i = 0; i < kBlock; ++i)
        ASSERT_EQ (monoIn.getSample (1, i), original.getSample (0, i)) << i;

    EXPECT_EQ (m0.blocksProcessed, 0);
    EXPECT_EQ (path.getMeterPeak(), 0.0f);
}

TEST_F (ProcessingPathTest, DryOnlyOutputIsTheInputDelayedThroughTheAlignment)
{
    bank.setLive (kDryWet, 0.0f);
    // An input gain other than 1 is set on purpose: the reference below applies none, so the test
    // fails if the gain reaches the dry signal.
    bank.setLive (kInputVol, 0.9f);
    bank.setLive (kOversampling, 0.33333334f);
    prepare();

    // The expected signal comes from a second alignment set up with the same rate and with
    // exponent 1, matching 0.33333334 * 3. It runs over 2048 frames in one call while the path
    // gets four blocks, so the path must also carry its delay state across block edges.
    OversamplingAlignment reference;
    reference.setSampleRate (float (kRate));
    reference.clearState();
    reference.setOversamplingExponent (1);
    reference.update();

    auto audio = tone (2, 4 * kBlock);
    auto expected = audio;
    reference.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), expected.getNumSamples());

    for (int start = 0; start < audio.getNumSamples(); start += kBlock)
    {
        // This buffer refers to a section of `audio` and owns no samples, so the processed block
        // lands in `audio` itself.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, kBlock);
        path.process (block, 2, 2);
    }

    EXPECT_TRUE (sameSamples (audio, expected, 0));
    EXPECT_TRUE (sameSamples (audio, expected, 1));
    EXPECT_FALSE (sameSamples (audio, tone (2, 4 * kBlock), 0)) << "the alignment must delay the dry signal";
}

TEST_F (ProcessingPathTest, InputGainGlidesLinearlyOverOneRampLength)
{
    prepare();
    ASSERT_EQ (ProcessingPathProbe::rampLength (path), 2048);
    // Set after preparation, so the gain has to glide from 1 to 2 rather than start there. Model 0
    // multiplies by 1, which leaves the gain readable in the output.
    bank.setLive (kInputVol, 1.0f);

    const auto out = playConstant (0.25f, 3 * 2048);
    // The gain takes its first step before the first frame: frame 0 has 1 + 1/2048, frame 1023 has
    // 1 + 1024/2048 = 1.5 and frame 2047 has the full 2.
    EXPECT_NEAR (out[0], 0.25f * (1.0f + 1.0f / 2048.0f), 1e-6f);
    EXPECT_NEAR (out[1023], 0.25f * 1.5f, 1e-5f);
    EXPECT_NEAR (out[2047], 0.5f, 1e-5f);
    EXPECT_EQ (out[2048], out[2047]) << "the ramp stops after L frames";
    EXPECT_EQ (out[5000], out[2047]);
}

TEST_F (ProcessingPathTest, ClipLampHoldsForFiveSecondsOfBlocksAndMeterStaysAtMostOne)
{
    prepare();
    playConstant (0.6f, kBlock); // gain 1: below full scale
    EXPECT_EQ (path.getClipIndicator(), 0.0f);
    EXPECT_NEAR (path.getMeterPeak(), 0.6f, 1e-3f); // a steady level decays between new peaks

    bank.setLive (kInputVol, 1.0f); // x2: the gained signal reaches 1.2
    // The extra block plays after the ramp has ended, at the full gain of 2. The signal passes 1
    // once the gain exceeds 1 / 0.6 = 1.67, about 1366 frames into the ramp.
    playConstant (0.6f, 2048 + kBlock);
    EXPECT_EQ (path.getClipIndicator(), 1.0f);
    EXPECT_EQ (path.getMeterPeak(), 1.0f);

    bank.setLive (kInputVol, 0.25f);
    int litBlocks = 0;
    // 500 blocks outlast the hold of about 431, so the lamp must go out within the loop and still
    // be out at the end. The quiet level cannot light it again, even while the gain is still
    // gliding down.
    for (int block = 0; block < 500; ++block)
    {
        playConstant (0.001f, kBlock);
        EXPECT_LE (path.getMeterPeak(), 1.0f);
        if (path.getClipIndicator() == 1.0f)
            ++litBlocks;
    }

    // 5 s at 44100 Hz in blocks of 512 is 430.7 blocks; the lamp was lit during the loud blocks too.
    EXPECT_GE (litBlocks, 425);
    EXPECT_LE (litBlocks, 431);
    EXPECT_EQ (path.getClipIndicator(), 0.0f);
}

// The gain and the meter take a block in runs; frame by frame (blocks of one frame) is what they
// must give. Bursts that rise, decay and clip, the second channel louder at times, and the gain
// gliding to a new value over the first ramp length, which ends inside a block.
TEST_F (ProcessingPathTest, GainAndMeterGiveWhatTheyGiveFrameByFrameWhateverTheBlockSize)
{
    constexpr int kFrames = 6000;
    juce::AudioBuffer<float> input (2, kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
        // A new burst starts every 1500 frames and decays to e^-6 of its level by the end, so the
        // meter sees both sudden peaks and long falls.
        const float burst = 0.9f * std::exp (-0.004f * float (i % 1500)) * std::sin (0.07f * float (i));
        input.setSample (0, i, burst);
        input.setSample (1, i, (i / 700) % 2 == 0 ? 0.5f * burst : 1.3f * burst);
    }

    // Builds its own bank, models and path for each run, so that no gain, meter or model state
    // passes from one block size to the next. The input is copied because processing overwrites
    // it.
    auto play = [&input] (int channels, int blockSize)
    {
        ProgramBank liveValues;
        std::array<SpyModel, 2 * kNumModels> models { SpyModel { 1.0f }, SpyModel { 1.0f }, SpyModel { 1.0f }, SpyModel { 1.0f },
                                                      SpyModel { 1.0f }, SpyModel { 1.0f }, SpyModel { 1.0f }, SpyModel { 1.0f },
                                                      SpyModel { 1.0f }, SpyModel { 1.0f } };
        ProcessingPath player ({ { { &models[0], &models[1], &models[2], &models[3], &models[4] },
                                   { &models[5], &models[6], &models[7], &models[8], &models[9] } } },
                               liveValues);
        player.prepare (kRate, kBlock);
        liveValues.setLive (kInputVol, 0.8f);

        auto audio = input;
        std::vector<float> meter (kFrames);
        for (int start = 0; start < kFrames; start += blockSize)
        {
            const int n = std::min (blockSize, kFrames - start);
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, start, n);
            player.process (block, channels, channels);
            // The meter can be read only between blocks, so its value is stored at the block's
            // last frame and the other entries stay 0.
            meter[size_t (start + n - 1)] = player.getMeterPeak();
        }
        return std::pair { audio, meter };
    };

    for (const int channels : { 1, 2 })
    {
        // Blocks of one frame give a meter value for every frame, which serves as the reference at
        // whatever frame a longer block ends.
        const auto [frameAudio, frameMeter] = play (channels, 1);
        EXPECT_GT (*std::max_element (frameMeter.begin(), frameMeter.end()), 0.9f);
        // The gain ramp ends after 2048 frames: inside a block for sizes 7, 63, 65 and 200, and
        // exactly on an edge for 64 and 512.
        for (const int blockSize : { 7, 63, 64, 65, 200, 512 })
        {
            const auto [audio, meter] = play (channels, blockSize);
            for (int ch = 0; ch < channels; ++ch)
                EXPECT_TRUE (sameSamples (audio, frameAudio, ch)) << channels << " channels, blocks of " << blockSize;
            // Visits the last frame of each full block, where both runs have stored a meter value.
            // A shorter block at the end is not compared.
            for (int end = blockSize - 1; end < kFrames; end += blockSize)
                ASSERT_EQ (meter[size_t (end)], frameMeter[size_t (end)])
                    << channels << " channels, blocks of " << blockSize << ", frame " << end;
        }
    }
}

TEST_F (ProcessingPathTest, ModelSwitchCrossFadesOverTwoRampLengths)
{
    prepare();
    // The five models lie a quarter apart on this parameter: 0.25 * 4 gives model 1.
    bank.setLive (kDistortionType, 0.25f);
    EXPECT_TRUE (path.postDeferredChange());

    // The driver prepared the incoming model before handing it over, with the knob values last
    // forwarded, ran it over the warm-up phrase and prepared it again; the audio thread only
    // takes it up.
    const std::vector<std::string> preparation { "setParameter 1 0.500000", "setParameter 2 0.500000", "setParameter 3 0.500000",
                                                 "clearState",              "resetSmoothing",          "setParameter 4 0.000000",
                                                 "updateAllParameters" };
    auto prepared = preparation;
    prepared.insert (prepared.end(), preparation.begin(), preparation.end());
    EXPECT_EQ (m1.takeLog(), prepared);
    EXPECT_EQ (m1.blocksProcessed, 1) << "the warm-up run, in stereo as last played";

    // Seven of the eight blocks of the 4096-frame cross-fade, so the path must still hold both
    // models here. The eighth, played below, completes the fade and makes the target the current
    // model.
    const auto out = playConstant (0.1f, 4096 - kBlock);
    EXPECT_TRUE (ProcessingPathProbe::isCrossFading (path));
    EXPECT_EQ (ProcessingPathProbe::currentModel (path), 0);
    EXPECT_EQ (ProcessingPathProbe::targetModel (path), 1);

    // The old model (x1) fades out while the new one (x2) plays at full level from the first frame.
    EXPECT_NEAR (out[0], 0.1f * (1.0f - 1.0f / 4096.0f) + 0.2f, 1e-6f);
    // After 2048 of 4096 steps the old model is at half level: 0.1 * 0.5 + 0.2 = 0.25.
    EXPECT_NEAR (out[2047], 0.1f * 0.5f + 0.2f, 1e-6f);

    const auto rest = playConstant (0.1f, kBlock);
    EXPECT_FALSE (ProcessingPathProbe::isCrossFading (path));
    EXPECT_EQ (ProcessingPathProbe::currentModel (path), 1);
    EXPECT_NEAR (rest.back(), 0.2f, 1e-7f);

    EXPECT_EQ (m1.takeLog(), std::vector<std::string> {});
    EXPECT_EQ (m0.takeLog(), std::vector<std::string> { "setParameter 4 0.000000" });
    for (auto* idle : { &m2, &m3, &m4, &s0, &s1, &s2, &s3, &s4 })
        EXPECT_EQ (idle->takeLog(), std::vector<std::string> {}) << "instances not in use are left alone";
}

TEST_F (ProcessingPathTest, ANewChangeWaitsUntilTheAudioThreadHasTakenTheLastOne)
{
    prepare();
    bank.setLive (kDistortionType, 0.25f);
    ASSERT_TRUE (path.postDeferredChange());
    bank.setLive (kDistortionType, 0.5f);
    // One change can wait at a time. The refused value stays in the bank, so posting again after a
    // block has emptied the slot picks up model 2, even though the fade to model 1 is still
    // running.
    EXPECT_FALSE (path.postDeferredChange());
    EXPECT_EQ (m2.takeLog(), std::vector<std::string> {}) << "nothing is prepared while the slot is full";

    playConstant (0.1f, kBlock);
    EXPECT_EQ (ProcessingPathProbe::targetModel (path), 1);
    EXPECT_TRUE (path.postDeferredChange());
    playConstant (0.1f, kBlock);
    EXPECT_EQ (ProcessingPathProbe::targetModel (path), 2);
}

TEST_F (ProcessingPathTest, KnobsForwardedWhileTheDriverPreparesAModelReachItWhenTakenUp)
{
    prepare();
    // While the driver prepares model 1 again after its warm-up run, the audio thread plays a
    // block with a new Tone (it goes to the model in use only).
    int preparations = 0;
    // The hook runs inside the driver's preparation, which calls updateAllParameters twice, before
    // and after the warm-up run. Acting on the second call places the new Tone after the model has
    // received its knob values, so the preparation itself cannot include it.
    m1.onUpdateAllParameters = [this, &preparations]
    {
        if (++preparations < 2)
            return;
        bank.setLive (kTone, 0.8f);
        playConstant (0.1f, kBlock);
    };
    bank.setLive (kDistortionType, 0.25f);
    ASSERT_TRUE (path.postDeferredChange());
    // Removed before the model plays on: the hook would call playConstant() again and it refers to
    // a local counter.
    m1.onUpdateAllParameters = nullptr;
    m1.takeLog();
    EXPECT_EQ (m0.takeLog(), (std::vector<std::string> { "setParameter 2 0.800000", "updateParameter 2" }));

    playConstant (0.1f, kBlock);
    // Taking the model up must bring it level with the knobs forwarded meanwhile. Without this it
    // would go on playing with the old Tone.
    EXPECT_EQ (m1.takeLog(), (std::vector<std::string> { "setParameter 2 0.800000", "updateParameter 2" }));
}

TEST_F (ProcessingPathTest, OversamplingChangeUpdatesTheTargetModelOnlyAndRealignsTheDryPath)
{
    bank.setLive (kDistortionType, 0.5f);
    bank.setLive (kDryWet, 0.0f);
    prepare();
    bank.setLive (kOversampling, 0.6666667f);
    path.postDeferredChange();

    auto audio = tone (2, kBlock);
    auto expected = audio;
    path.process (audio, 2, 2);

    EXPECT_EQ (m2.takeLog(), (std::vector<std::string> { "setParameter 4 0.666667", "updateParameter 4" }));
    for (auto* idle : { &m0, &m1, &m3, &m4, &s0, &s1, &s2, &s3, &s4 })
        EXPECT_EQ (idle->takeLog(), std::vector<std::string> {}) << "a model not in use takes the value when prepared";

    // Both alignments start from cleared state, since this is the first block after preparation,
    // and exponent 2 matches 0.6666667 * 3. Equal samples therefore show that the new factor
    // applies from the first frame of the block.
    OversamplingAlignment reference;
    reference.setSampleRate (float (kRate));
    reference.clearState();
    reference.setOversamplingExponent (2);
    reference.update();
    reference.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), kBlock);
    EXPECT_TRUE (sameSamples (audio, expected, 0));
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (path), 2);
}

TEST_F (ProcessingPathTest, RampLengthFollowsTheSampleRate)
{
    // The rates sit on both sides of 34050, 68000 and 136000 Hz, where the length doubles. That
    // keeps a ramp between about 30 and 60 ms over these cases: 1024 frames at 34049 Hz last 30
    // ms, 2048 at 34050 Hz last 60 ms.
    const std::pair<double, int> cases[] { { 22050.0, 1024 }, { 34049.0, 1024 }, { 34050.0, 2048 }, { 44100.0, 2048 },
                                           { 67999.0, 2048 }, { 68000.0, 4096 }, { 96000.0, 4096 }, { 135999.0, 4096 },
                                           { 136000.0, 8192 }, { 192000.0, 8192 } };
    for (const auto& [rate, length] : cases)
    {
        path.prepare (rate, kBlock);
        EXPECT_EQ (ProcessingPathProbe::rampLength (path), length) << rate;
    }
}

TEST_F (ProcessingPathTest, NonFiniteInputSilencesThatBlockAndTheNextBlockRecovers)
{
    prepare();
    for (const auto poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        auto audio = tone (2, kBlock);
        // One bad sample in the second channel is enough to silence both channels for the whole
        // block.
        audio.setSample (1, 100, poison);
        path.process (audio, 2, 2);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < kBlock; ++i)
                ASSERT_EQ (audio.getSample (ch, i), 0.0f) << ch << " " << i;

        const auto log = m0.takeLog();
        // The model has to be cleared as well, because a NaN kept in its state would spoil the
        // blocks that follow.
        EXPECT_NE (std::find (log.begin(), log.end(), "clearState"), log.end());

        const auto next = playConstant (0.1f, kBlock);
        EXPECT_NEAR (next.back(), 0.1f, 1e-6f);
    }
}

TEST_F (ProcessingPathTest, OutOfRangeTypeAndOversamplingStayInsideModelsAndFactors)
{
    // Unlimited, 7.0 * 4 would ask for model 28 of five. Values beyond either end must settle on
    // the nearest model or factor, both at preparation and in a posted change.
    bank.setLive (kDistortionType, 7.0f);
    bank.setLive (kOversampling, -3.0f);
    prepare();
    EXPECT_EQ (ProcessingPathProbe::currentModel (path), 4);
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (path), 0);

    bank.setLive (kDistortionType, -2.0f);
    bank.setLive (kOversampling, 5.0f);
    path.postDeferredChange();
    playConstant (0.1f, kBlock);
    EXPECT_EQ (ProcessingPathProbe::targetModel (path), 0);
    EXPECT_EQ (ProcessingPathProbe::oversamplingIndex (path), 3);
}

// Each change comes while the one before still cross-fades, most of them back to the model being
// faded out, whose instance the audio thread still plays: the driver prepares that model's spare
// instance, and the block that takes the change prepares nothing, dropping the instance faded out.
TEST_F (ProcessingPathTest, SwitchesBackDuringACrossFadeArePreparedByTheDriverOnTheSpareInstance)
{
    // One switch and what it must involve: the instance the driver prepares, which must be neither
    // of the two the audio thread holds, and the instance that fades out once the change is taken.
    struct Step
    {
        int model;
        SpyModel* prepared;
        SpyModel* fadingOut;
    };
    const Step steps[] {
        { 1, &m1, &m0 }, // a model not in use: the instance held
        { 0, &s0, &m1 }, // back to the model being faded out: its spare, and m0 is dropped
        { 1, &s1, &s0 }, // and back again: m1 is dropped
        { 2, &m2, &s0 }, // to a third model: the one faded out goes on fading out, s1 is dropped
        { 0, &m0, &m2 }, // back to it: m0, out of use since the second change, is the spare now
    };
    const std::vector<std::string> once { "setParameter 1 0.500000", "setParameter 2 0.500000", "setParameter 3 0.500000",
                                          "clearState",              "resetSmoothing",          "setParameter 4 0.000000",
                                          "updateAllParameters" };
    auto preparation = once; // before and after the warm-up run
    preparation.insert (preparation.end(), once.begin(), once.end());
    prepare();
    playConstant (0.1f, kBlock);

    // Takes a snapshot of the block counters, so that the warm-up run inside postDeferredChange()
    // can be counted apart from the block played after it.
    const auto blocksProcessed = [this]
    {
        std::array<int, 2 * kNumModels> blocks {};
        std::transform (spies.begin(), spies.end(), blocks.begin(), [] (const SpyModel* spy) { return spy->blocksProcessed; });
        return blocks;
    };

    for (const auto& step : steps)
    {
        bank.setLive (kDistortionType, modelValue (float (step.model)));
        const auto beforePost = blocksProcessed();
        ASSERT_TRUE (path.postDeferredChange());
        const auto posted = blocksProcessed();
        for (size_t i = 0; i < spies.size(); ++i)
        {
            const bool prepared = spies[i] == step.prepared;
            EXPECT_EQ (spies[i]->takeLog(), prepared ? preparation : std::vector<std::string> {})
                << "to model " << step.model << ": the driver prepares one instance, which the audio thread does not hold (" << i << ")";
            EXPECT_EQ (posted[i], beforePost[i] + (prepared ? 1 : 0)) << "to model " << step.model << ": the warm-up runs it alone";
        }

        // One block of the eight a cross-fade needs, so the next step meets a fade still in
        // progress.
        playConstant (0.1f, kBlock);
        for (size_t i = 0; i < spies.size(); ++i)
        {
            // Two instances play during a fade. An instance dropped by this change must not run
            // again, which its unchanged counter shows.
            const bool playing = spies[i] == step.prepared || spies[i] == step.fadingOut;
            EXPECT_EQ (spies[i]->blocksProcessed, posted[i] + (playing ? 1 : 0)) << "to model " << step.model << ", instance " << i;
            EXPECT_EQ (spies[i]->takeLog(),
                       spies[i] == step.fadingOut ? std::vector<std::string> { "setParameter 4 0.000000" } : std::vector<std::string> {})
                << "to model " << step.model << ": the block that takes the change prepares nothing (instance " << i << ")";
        }
        EXPECT_TRUE (ProcessingPathProbe::isCrossFading (path));
        EXPECT_EQ (ProcessingPathProbe::targetModel (path), step.model);
    }
}

TEST_F (ProcessingPathTest, ChangedKnobsReachTheModelInUseAndUpdateItOnceAndTheNextModelWhenPrepared)
{
    prepare();
    bank.setLive (kTone, 0.8f);
    // The second block brings no new value, so the log must still hold a single setParameter and a
    // single update.
    playConstant (0.1f, 2 * kBlock);

    EXPECT_EQ (m0.takeLog(), (std::vector<std::string> { "setParameter 2 0.800000", "updateParameter 2" }));
    for (auto* idle : { &m1, &m2, &m3, &m4, &s0, &s1, &s2, &s3, &s4 })
        EXPECT_EQ (idle->takeLog(), std::vector<std::string> {});

    bank.setLive (kDistortionType, 0.75f);
    path.postDeferredChange();
    const auto log = m3.takeLog();
    ASSERT_GE (log.size(), 2u);
    // A preparation sends parameters 1, 2 and 3 in that order, so Tone is the second entry. It has
    // to be the value changed earlier, which model 3 did not receive while out of use.
    EXPECT_EQ (log[1], "setParameter 2 0.800000");
}

TEST_F (ProcessingPathTest, FootswitchFadesTheWetSignalOutThenPassesInputUntouched)
{
    prepare();
    bank.setLive (kOnBypass, 0.0f);
    // 2048 frames are one ramp length, just enough for the wet share to reach 0. The model keeps
    // running during the fade.
    const auto fading = playConstant (0.1f, 2048);
    EXPECT_GT (m0.blocksProcessed, 0);
    EXPECT_NEAR (ProcessingPathProbe::wetFraction (path), 0.0f, 1e-6f);

    const auto processedBefore = m0.blocksProcessed;
    auto audio = tone (2, kBlock);
    const auto original = audio;
    path.process (audio, 2, 2);
    // An exact match means that once the fade is over, neither the gain nor the alignment delay
    // touches the input.
    EXPECT_TRUE (sameSamples (audio, original, 0));
    EXPECT_EQ (m0.blocksProcessed, processedBefore) << "no model runs while switched off";

    bank.setLive (kOnBypass, 1.0f);
    playConstant (0.1f, kBlock);
    const auto log = m0.takeLog();
    EXPECT_NE (std::find (log.begin(), log.end(), "clearState"), log.end()) << "models are cleared when switched on";
}
