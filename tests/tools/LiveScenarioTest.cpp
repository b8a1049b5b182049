// The structural facts behind a live player's worst block, which hold whatever the machine's
// timing: across the live scenario (model changes to and from every pedal, switches back within
// the cross-fade, oversampling and program changes, the mix, the footswitch, knob bursts, silence) processBlock neither allocates
// nor takes a page fault. Whatever the audio thread reads after a change (tables, filter states,
// buffers) has been prepared or touched before the change reaches it. The times themselves are
// trakvel-render --worst-block's to print, never a test's to assert.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/Parameters.h"
#include "render/LiveScenario.h"
#include "render/ThreadFaults.h"
#include "support/AllocationCounter.h"

using namespace trakvel;
using namespace trakvel::render;
using trakvel::testing::ScopedAllocationCount;

namespace
{
/** Two rounds of the scenario's events: the second round's model changes come after oversampling
    changes, when the pedal faded in must set its clipping stage up for another factor. */
constexpr double kSeconds = 31.0;

struct Case
{
    int model;
    int oversamplingIndex;
    int channels;
    int blockSize;
};

std::string describe (const Case& c)
{
    std::ostringstream text;
    text << "pedal " << c.model << ", " << (1 << c.oversamplingIndex) << "x, " << c.channels << " channel(s), blocks of " << c.blockSize;
    return text.str();
}
} // namespace

TEST (LiveScenario, ProcessBlockNeitherAllocatesNorTakesAPageFaultThroughEveryEvent)
{
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "the sanitizer runtime owns operator new in this build";
    const bool faultsCounted = threadPageFaults().has_value();

    std::vector<Case> cases;
    for (int model = 0; model < kNumModels; ++model)
    {
        cases.push_back ({ model, 3, 2, 128 });
        cases.push_back ({ model, 0, 1, 64 });
    }

    for (const auto& c : cases)
    {
        std::map<LiveEvent, int> allocations, faults, blocks;
        const LiveSettings settings { c.model, c.oversamplingIndex, c.channels, c.blockSize, 48000.0, kSeconds, 0 };
        playLiveScenario (settings, [&] (LiveEvent event, const std::function<void()>& processBlock)
        {
            const auto faultsBefore = threadPageFaults();
            int allocated = 0;
            {
                ScopedAllocationCount count;
                processBlock();
                allocated = count.allocations();
            }
            const auto faultsAfter = threadPageFaults();
            allocations[event] += allocated;
            if (faultsBefore && faultsAfter)
                faults[event] += int (*faultsAfter - *faultsBefore);
            ++blocks[event];
        });

        for (int e = 0; e < kNumLiveEvents; ++e)
        {
            const auto event = LiveEvent (e);
            if (event == LiveEvent::solvedTableArrives)
                continue; // every rate here has embedded tables
            EXPECT_GT (blocks[event], 0) << describe (c) << ": the scenario has " << kLiveEventNames[size_t (e)];
            EXPECT_EQ (allocations[event], 0) << describe (c) << ", " << kLiveEventNames[size_t (e)];
            if (faultsCounted)
            {
                EXPECT_EQ (faults[event], 0) << describe (c) << ", " << kLiveEventNames[size_t (e)];
            }
        }
    }
}
