#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dsp/SteppedValues.h"
#include "models/CrunchBoxDistortion.h"
#include "models/DS1Distortion.h"
#include "models/Distortion3Distortion.h"
#include "models/RatDistortion.h"
#include "models/SuperLeadDistortion.h"

namespace trakvel::test
{
/** The knob and engage settings a test prepares a model with. */
struct ModelSettings
{
    float distortion = 0.5f;
    float tone = 0.5f;
    float level = 0.5f;
    int exponent = 0;
    bool engaged = true;
};

/** The processor's preparation and re-initialisation of one model. */
inline void prepareModel (PedalModel& model, float rate, const ModelSettings& settings = {})
{
    model.setSampleRate (rate);
    model.setBlockSize (16384);
    model.reset();
    model.setParameter (ModuleModel::kBypass, settings.engaged ? 1.0f : 0.0f);
    model.setParameter (ModuleModel::kDistortion, settings.distortion);
    model.setParameter (ModuleModel::kTone, settings.tone);
    model.setParameter (ModuleModel::kLevel, settings.level);
    model.setParameter (ModuleModel::kNumOverSampling, oversamplingValue (static_cast<float> (settings.exponent)));
    model.updateAllParameters();
}

/** One of the five models, by name, built on demand. */
struct ModelKind
{
    std::string name;
    std::function<std::unique_ptr<PedalModel>()> make;
    float levelScale;
};

template <typename Model>
ModelKind modelKind (const char* name, float levelScale)
{
    return { name, [] { return std::make_unique<Model>(); }, levelScale };
}

inline std::vector<ModelKind> allModels()
{
    return { modelKind<Distortion3Distortion> ("Distortion3Distortion", 1.6f),
             modelKind<DS1Distortion> ("DS1Distortion", -1.2f),
             modelKind<SuperLeadDistortion> ("SuperLeadDistortion", 1.0f),
             modelKind<CrunchBoxDistortion> ("CrunchBoxDistortion", -0.3f),
             modelKind<RatDistortion> ("RatDistortion", 0.55f) };
}

/** Runs a model's stage chain alone, without its fade machine. */
inline void runChainOf (PedalModel& probe, float* left, float* right, int n)
{
    struct Access : PedalModel
    {
        static void run (PedalModel& m, float* l, float* r, int count) { (m.*(&Access::runChain)) (l, r, count); }
    };
    Access::run (probe, left, right, n);
}

/** A decaying plucked tone: a few harmonics of a fundamental with an exponential decay, starting
    after a stretch of silence and followed by silence. */
inline std::vector<float> pluckedTone (float rate, float fundamentalHz, float peak, float startSeconds,
                                       float lengthSeconds)
{
    const auto total = static_cast<std::size_t> (rate * lengthSeconds);
    const auto start = static_cast<std::size_t> (rate * startSeconds);
    std::vector<float> samples (total, 0.0f);
    constexpr double kTwoPi = 6.283185307179586;
    for (std::size_t n = start; n < total; ++n)
    {
        const double t = static_cast<double> (n - start) / static_cast<double> (rate);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h)
            v += std::exp (-t * (3.0 + 2.0 * h)) / h * std::sin (kTwoPi * fundamentalHz * h * t);
        samples[n] = static_cast<float> (peak * 0.6 * v);
    }
    return samples;
}
} // namespace trakvel::test
