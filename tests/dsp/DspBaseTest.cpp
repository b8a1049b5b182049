#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dsp/FxBase.h"
#include "dsp/ModuleBase.h"
#include "dsp/ModuleModel.h"

namespace trakvel
{
namespace
{
class CallRecorder : public ModuleBase
{
public:
    std::vector<std::string> calls;

    void clearState() override { calls.push_back ("clearState"); }
    void resetSmoothing() override { calls.push_back ("resetSmoothing"); }
};

class ProbeModel : public ModuleModel
{
public:
    explicit ProbeModel (int numParameters) { allocateParameters (numParameters); }
    void setParameter (int index, float value) override { storeParameterValue (index, value); }
    void updateParameter (int) override {}
    void updateAllParameters() override {}
};
} // namespace

TEST (DspBase, ResetClearsStateBeforeResettingSmoothing)
{
    CallRecorder recorder;
    recorder.reset();
    EXPECT_EQ (recorder.calls, (std::vector<std::string> { "clearState", "resetSmoothing" }));
}

TEST (DspBase, SampleRateStartsAt44100AndIsStored)
{
    CallRecorder recorder;
    EXPECT_EQ (recorder.getSampleRate(), 44100.0f);
    recorder.setSampleRate (96000.0f);
    EXPECT_EQ (recorder.getSampleRate(), 96000.0f);
}

TEST (FxBase, ParametersReadZeroWithoutArrayAndIgnoreOutOfRangeWrites)
{
    ProbeModel empty (0);
    EXPECT_EQ (empty.getParameter (0), 0.0f);

    ProbeModel model (5);
    model.setParameter (2, 0.75f);
    model.setParameter (5, 0.25f);
    model.setParameter (-1, 0.25f);
    EXPECT_EQ (model.getParameter (2), 0.75f);
    EXPECT_EQ (model.getNumParameters(), 5);
    for (int i : { 0, 1, 3, 4 })
        EXPECT_EQ (model.getParameter (i), 0.0f) << i;
}

TEST (ModuleModel, ParameterDefaults)
{
    struct Case
    {
        int index;
        float defaultValue;
    };
    const Case cases[] = { { 0, 1.0f }, { 1, 0.5f }, { 2, 0.5f }, { 3, 0.5f }, { 4, 0.0f }, { 5, 0.0f }, { -1, 0.0f } };
    ProbeModel model (5);
    for (const auto& c : cases)
    {
        EXPECT_EQ (model.getDefaultParameterValue (c.index), c.defaultValue) << c.index;
    }
}

TEST (ModuleModel, BaseProcessingLeavesBuffersUntouched)
{
    ProbeModel model (5);
    float left[] = { 0.5f, -0.25f };
    float right[] = { 0.125f, 1.0f };
    model.processStereo (left, right, 2);
    model.processMono (left, 2);
    EXPECT_EQ (left[0], 0.5f);
    EXPECT_EQ (left[1], -0.25f);
    EXPECT_EQ (right[0], 0.125f);
    EXPECT_EQ (right[1], 1.0f);
}
} // namespace trakvel
