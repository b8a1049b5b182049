#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnalogResponse.h"
#include "models/CrunchBoxStages.h"
#include "models/DS1Stages.h"
#include "models/Distortion3Stages.h"
#include "models/RatStages.h"
#include "models/SuperLeadStages.h"

namespace trakvel
{
namespace
{
using test::fixedResponse;
using test::knobResponse;

/** One stated magnitude of a stage's analog design; tolerance is relative (the stated figures are
    rounded), 1e-12 where the value is exact by construction. */
struct Case
{
    const char* what;
    std::function<double (double)> response;
    double hz;
    double expected;
    double relativeTolerance;
};

constexpr double kExact = 1e-12;

void checkCases (const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        const double actual = c.response (c.hz);
        const double tolerance = c.expected == 0.0 ? kExact : std::abs (c.expected) * c.relativeTolerance;
        EXPECT_NEAR (actual, c.expected, tolerance) << c.what << " at " << c.hz << " Hz";
    }
}

std::function<double (double)> leadToneResponse (float tone, float level)
{
    return [tone, level] (double hz)
    {
        SuperLeadToneStage stage;
        stage.toneValue = tone;
        stage.levelValue = level;
        return test::analogMagnitude (stage.analogDesign(), hz);
    };
}
} // namespace

TEST (StageMagnitudes, ClassicGainAndToneStagesMatchTheirCircuit)
{
    checkCases ({
        { "gain, Distortion 0", knobResponse<Distortion3GainStage> (0.0f), 1000.0, 12.94, 5e-4 },
        { "gain, Distortion 0.5", knobResponse<Distortion3GainStage> (0.5f), 1000.0, 49.4, 2e-3 },
        { "gain, Distortion 1", knobResponse<Distortion3GainStage> (1.0f), 1000.0, 300.0, 2e-3 },
        { "gain, Distortion 1", knobResponse<Distortion3GainStage> (1.0f), 100.0, 48.2, 2e-3 },
        { "gain, Distortion 0", knobResponse<Distortion3GainStage> (0.0f), 0.0, 0.0, kExact },
        { "tone, Tone 0", knobResponse<Distortion3FilterStage> (0.0f), 0.0, 0.5, kExact },
        { "tone, Tone 0.15", knobResponse<Distortion3FilterStage> (0.15f), 0.0, 0.5, kExact },
        { "tone, Tone 0.5", knobResponse<Distortion3FilterStage> (0.5f), 0.0, 0.5, kExact },
        { "tone, Tone 1", knobResponse<Distortion3FilterStage> (1.0f), 0.0, 0.5, kExact },
        { "tone, Tone 0", knobResponse<Distortion3FilterStage> (0.0f), 1000.0, 0.333, 2e-3 },
        { "tone, Tone 0.5", knobResponse<Distortion3FilterStage> (0.5f), 1000.0, 0.501, 2e-3 },
        { "tone, Tone 1", knobResponse<Distortion3FilterStage> (1.0f), 1000.0, 0.788, 2e-3 },
        { "tone, Tone 0", knobResponse<Distortion3FilterStage> (0.0f), 5000.0, 0.092, 6e-3 },
        { "tone, Tone 0.5", knobResponse<Distortion3FilterStage> (0.5f), 5000.0, 0.142, 4e-3 },
        { "tone, Tone 1", knobResponse<Distortion3FilterStage> (1.0f), 5000.0, 0.293, 2e-3 },
    });
}

TEST (StageMagnitudes, HeavyInputGainAndToneStagesMatchTheirCircuit)
{
    checkCases ({
        { "input", fixedResponse<DS1InputStage>(), 10.0, 0.770, 2e-3 },
        { "input", fixedResponse<DS1InputStage>(), 100.0, 7.97, 2e-3 },
        { "input", fixedResponse<DS1InputStage>(), 1000.0, 46.5, 2e-3 },
        { "input", fixedResponse<DS1InputStage>(), 10000.0, 56.8, 2e-3 },
        { "gain, Distortion 0", knobResponse<DS1GainStage> (0.0f), 1000.0, 0.9997, 1e-4 },
        { "gain, Distortion 0.5", knobResponse<DS1GainStage> (0.5f), 1000.0, 7.11, 2e-3 },
        { "gain, Distortion 1", knobResponse<DS1GainStage> (1.0f), 1000.0, 22.2, 3e-3 },
        { "tone, Tone 0", knobResponse<DS1ToneStage> (0.0f), 0.0, 26800.0 / 33600.0, kExact },
        { "tone, Tone 0.5", knobResponse<DS1ToneStage> (0.5f), 0.0, 0.5, kExact },
        { "tone, Tone 1", knobResponse<DS1ToneStage> (1.0f), 0.0, 6800.0 / 33600.0, kExact },
        { "tone, Tone 0", knobResponse<DS1ToneStage> (0.0f), 1000.0, 0.251, 3e-3 },
        { "tone, Tone 0.5", knobResponse<DS1ToneStage> (0.5f), 1000.0, 0.224, 3e-3 },
        { "tone, Tone 1", knobResponse<DS1ToneStage> (1.0f), 1000.0, 0.460, 2e-3 },
        { "tone, Tone 0", knobResponse<DS1ToneStage> (0.0f), 5000.0, 0.057, 1e-2 },
        { "tone, Tone 0.5", knobResponse<DS1ToneStage> (0.5f), 5000.0, 0.340, 2e-3 },
        { "tone, Tone 1", knobResponse<DS1ToneStage> (1.0f), 5000.0, 0.682, 2e-3 },
        { "tone, Tone 1", knobResponse<DS1ToneStage> (1.0f), 1.0e9, 1.01728e-7 * 20000.0 / 0.0029166016, 1e-6 },
    });
}

TEST (StageMagnitudes, LeadDriveAndToneStagesMatchTheirCircuit)
{
    checkCases ({
        { "drive, Distortion 0", knobResponse<SuperLeadDriveStage> (0.0f), 1000.0, 0.565, 2e-3 },
        { "drive, Distortion 0.5", knobResponse<SuperLeadDriveStage> (0.5f), 1000.0, 454.5, 5e-4 },
        { "drive, Distortion 1", knobResponse<SuperLeadDriveStage> (1.0f), 1000.0, 43870.0, 5e-4 },
        { "drive, Distortion 0", knobResponse<SuperLeadDriveStage> (0.0f), 10000.0, 0.078, 1e-2 },
        { "drive, Distortion 0.5", knobResponse<SuperLeadDriveStage> (0.5f), 10000.0, 77.6, 2e-3 },
        { "drive, Distortion 1", knobResponse<SuperLeadDriveStage> (1.0f), 10000.0, 7903.0, 5e-4 },
        { "tone, Tone 1 Level 1", leadToneResponse (1.0f, 1.0f), 0.0, 1.0, kExact },
        { "tone, Tone 1 Level 1", leadToneResponse (1.0f, 1.0f), 3000.0, 1.0, kExact },
        { "tone, Tone 1 Level 1", leadToneResponse (1.0f, 1.0f), 20000.0, 1.0, kExact },
        { "tone, Tone 1 Level 0.5", leadToneResponse (1.0f, 0.5f), 0.0, 0.5, kExact },
        { "tone, Tone 1 Level 0.5", leadToneResponse (1.0f, 0.5f), 5000.0, 0.5, kExact },
        { "tone, Tone 0.5 Level 1", leadToneResponse (0.5f, 1.0f), 0.0, 0.976, 1e-3 },
        { "tone, Tone 0.5 Level 1", leadToneResponse (0.5f, 1.0f), 1.0e8, 0.606, 2e-3 },
        { "tone, Tone 0 Level 1", leadToneResponse (0.0f, 1.0f), 1.0e8, 15.0 / 65.75, 1e-6 },
        { "tone, Level 0", leadToneResponse (0.5f, 0.0f), 0.0, 0.0, kExact },
        { "tone, Level 0", leadToneResponse (0.5f, 0.0f), 5000.0, 0.0, kExact },
    });
}

TEST (StageMagnitudes, MetalGainAndToneStagesMatchTheirCircuit)
{
    checkCases ({
        { "gain, Distortion 0", knobResponse<CrunchBoxGainStageMK2> (0.0f), 1000.0, 7.70, 2e-3 },
        { "gain, Distortion 0.5", knobResponse<CrunchBoxGainStageMK2> (0.5f), 1000.0, 583.0, 2e-3 },
        { "gain, Distortion 1", knobResponse<CrunchBoxGainStageMK2> (1.0f), 1000.0, 6833.0, 5e-4 },
        { "gain, Distortion 0", knobResponse<CrunchBoxGainStageMK2> (0.0f), 100.0, 8.98, 2e-3 },
        { "gain, Distortion 0.5", knobResponse<CrunchBoxGainStageMK2> (0.5f), 100.0, 113.4, 2e-3 },
        { "gain, Distortion 1", knobResponse<CrunchBoxGainStageMK2> (1.0f), 100.0, 736.5, 5e-4 },
        { "tone, Tone 0", knobResponse<CrunchBoxToneStage> (0.0f), 0.0, 1.0, kExact },
        { "tone, Tone 0.5", knobResponse<CrunchBoxToneStage> (0.5f), 0.0, 1.0, kExact },
        { "tone, Tone 1", knobResponse<CrunchBoxToneStage> (1.0f), 0.0, 1.0, kExact },
        { "tone, Tone 0", knobResponse<CrunchBoxToneStage> (0.0f), 1000.0, 0.167, 3e-3 },
        { "tone, Tone 0.5", knobResponse<CrunchBoxToneStage> (0.5f), 1000.0, 0.478, 2e-3 },
        { "tone, Tone 1", knobResponse<CrunchBoxToneStage> (1.0f), 1000.0, 0.524, 2e-3 },
        { "tone, Tone 0", knobResponse<CrunchBoxToneStage> (0.0f), 10000.0, 0.013, 4e-2 },
        { "tone, Tone 0.5", knobResponse<CrunchBoxToneStage> (0.5f), 10000.0, 0.111, 5e-3 },
        { "tone, Tone 1", knobResponse<CrunchBoxToneStage> (1.0f), 10000.0, 0.312, 2e-3 },
    });
}

TEST (StageMagnitudes, ProGainAndFilterStagesMatchTheirCircuit)
{
    checkCases ({
        { "gain, Distortion 0", knobResponse<RatGainStage> (0.0f), 0.0, 1.0, kExact },
        { "gain, Distortion 0", knobResponse<RatGainStage> (0.0f), 1000.0, 1.0, kExact },
        { "gain, Distortion 0", knobResponse<RatGainStage> (0.0f), 10000.0, 1.0, kExact },
        { "gain, Distortion 0.5", knobResponse<RatGainStage> (0.5f), 1000.0, 128.0, 4e-3 },
        { "gain, Distortion 1", knobResponse<RatGainStage> (1.0f), 1000.0, 1271.0, 5e-4 },
        { "gain, Distortion 0.5", knobResponse<RatGainStage> (0.5f), 10000.0, 228.5, 5e-4 },
        { "gain, Distortion 1", knobResponse<RatGainStage> (1.0f), 10000.0, 1931.0, 5e-4 },
        { "filter, Tone 0", knobResponse<RatFilterStage> (0.0f), 0.0, 1.0, kExact },
        { "filter, Tone 0", knobResponse<RatFilterStage> (0.0f), 475.2, 1.0 / std::sqrt (2.0), 1e-4 },
        { "filter, Tone 0.5", knobResponse<RatFilterStage> (0.5f), 4194.0, 1.0 / std::sqrt (2.0), 1e-3 },
        { "filter, Tone 1", knobResponse<RatFilterStage> (1.0f), 32150.0, 1.0 / std::sqrt (2.0), 1e-3 },
    });
}

TEST (StageMagnitudes, ProFilterAtToneZeroUsesTheFullPot)
{
    RatFilterStage stage;
    stage.knobValue = 0.0f;
    EXPECT_NEAR (stage.analogDesign().denominator[1], 3.34950e-4, 1e-12);
}
} // namespace trakvel
