#pragma once

#include <array>

#include "dsp/lanes/DoublePair.h"
#include "dsp/lanes/DoubleOcto.h"
#include "dsp/lanes/DoubleQuad.h"
#include "OversamplingCoefficients.h"
#include "PipelinedOversampling.h"

namespace trakvel
{
/** The up (anti-imaging) and down (anti-aliasing) lowpass of an oversampled section, for two
    channels: one coefficient set and four histories (up and down, first and second channel).

    One filter step on v, in double precision and in exactly this order:
        s = (v + x14) b0 + (x1 + x13) b1 + ... + (x6 + x8) b6 + x7 b7
        s = s - a1 y1 - a2 y2 - ... - a14 y14
        y = (s + 1e-20) - 1e-20
    The histories are mirrored ring buffers, so a step writes two slots instead of shifting 28
    values. Each slot holds eight lanes: up first channel, up second, down first, down second,
    then the same four of a companion section lent for one block (see takeCompanionLanes). A
    stereo step runs a filter's two lanes in one pass of SSE2 pair arithmetic, and a pipelined
    stereo block (see PipelinedOversampling.h) can run four lanes, or all eight, in one step;
    every lane is bit for bit the scalar result. Allocation-free. */
class OversamplingFilters
{
public:
    static constexpr int kOrder = kOversamplingFilterOrder;

    OversamplingFilters() { load (oversamplingCoefficientsForExponent (0)); }

    void load (const OversamplingCoefficients& coefficients);

    /** Zeroes every lane's history. */
    void clear();

    /** Arranges the histories for a pipelined stereo block at `factor`: the second channel's lanes
        at the first channel's slot (they part when mono processing has run) and the up filter
        as many steps ahead of the down filter as it runs before the down filter starts
        (pipelined::lagSamples host samples), so that from then on all four lanes share one
        slot. Moves values only; call once before such a block. */
    void arrangeForPipeline (int factor);

    /** Moves the four lanes of `companion` (another section of the same factor, arranged for a
        pipelined stereo block) into this one's companion lanes, each at the slot of the lane it
        pairs with, so that once the pipeline runs all eight lanes share one slot; call after
        arrangeForPipeline. giveBackCompanionLanes returns them when the block is done. Moves
        values only. */
    void takeCompanionLanes (const OversamplingFilters& companion);
    void giveBackCompanionLanes (OversamplingFilters& companion) const;

    /** The companion lanes' steps (both channels). */
    DoublePair companionUpStep (DoublePair v) { return stepPair (kCompanionUpFirst, v); }
    DoublePair companionDownStep (DoublePair v) { return stepPair (kCompanionDownFirst, v); }

    /** Both filters of both channels of this section and of the companion in one eight-lane step:
        upped/filtered as in fourLaneSteps for (a, b), companionUpped/companionFiltered for
        (companionA, companionB). Only inside an arranged pipelined block with the companion lanes
        taken. Compiled with AVX-512; callers compiled with it too inline it. */
    auto eightLaneSteps() { return EightLaneStep (*this); }

    /** Steps for hot loops on the first channel (double) or both (DoublePair, arranged). */
    double upStep (double v) { return stepScalar (kUpFirst, v); }
    DoublePair upStep (DoublePair v) { return stepPair (kUpFirst, v); }
    double downStep (double v) { return stepScalar (kDownFirst, v); }
    DoublePair downStep (DoublePair v) { return stepPair (kDownFirst, v); }

    /** upDown of runPipelinedOversampling as one up and one down step. */
    template <typename T>
    auto separateSteps()
    {
        return sideBySide<T> ([this] (T v) { return upStep (v); }, [this] (T v) { return downStep (v); });
    }

    /** upDown of runPipelinedOversampling for stereo as one step of both filters of both
        channels: upped is the up filter's result for a, filtered the down filter's for b. Only
        inside an arranged pipelined block, where the up filter runs ahead by the pipeline's lag.
        Compiled with AVX; callers compiled with it too inline it (see InstructionSet.h). */
    auto fourLaneSteps() { return FourLaneStep (*this); }

    /** upDown of runPipelinedOversampling for stereo: fourLaneSteps, or separateSteps on pairs. */
    template <bool fourLanes>
    auto stereoSteps()
    {
        if constexpr (fourLanes)
            return fourLaneSteps();
        else
            return separateSteps<DoublePair>();
    }

    /** Arranges the histories for a pipelined mono block at `factor`, so that the first channel's
        up and down filter run as the two lanes of one pair step (monoSteps): its down filter's
        history beside its up filter's, in the lane of the second channel's up filter, at the slot
        that arrangeForPipeline gives the down lanes; the second channel's histories wait in the
        companion lanes, and a mono companion can be lent the two lanes after the first channel's
        (takeMonoCompanionLanes). Moves values only; call once before such a block, and
        endMonoPipeline after it, which puts every history back in its own lane. */
    void arrangeForMonoPipeline (int factor);
    void endMonoPipeline();

    /** Moves the first channel's up and down histories of `companion` (another section of the
        same factor) into the two lanes after this section's, inside a mono block arranged by
        arrangeForMonoPipeline, each at the slot of the lane it pairs with, so that the four lanes
        step together (monoCompanionSteps). giveBackMonoCompanionLanes returns them when the block
        is done, before endMonoPipeline. Moves values only. */
    void takeMonoCompanionLanes (const OversamplingFilters& companion);
    void giveBackMonoCompanionLanes (OversamplingFilters& companion) const;

    /** Inside an arranged mono block: the down filter's step alone, and the companion's steps. */
    double monoDownStep (double v) { return stepScalar (kMonoDown, v); }
    double monoCompanionUpStep (double v) { return stepScalar (kMonoCompanionUp, v); }
    double monoCompanionDownStep (double v) { return stepScalar (kMonoCompanionDown, v); }

    /** upDown of runPipelinedOversampling for an arranged mono block: the up filter's step on a
        and the down filter's on b as one pair step. Half the instructions of two scalar steps, and
        the same bits. */
    auto monoSteps()
    {
        return [this] (double a, double b, double& upped, double& filtered)
        {
            const DoublePair out = stepPair (kUpFirst, DoublePair::of (a, b));
            upped = out.first();
            filtered = out.second();
        };
    }

    /** joint of runPipelinedOversampling for an arranged mono block with a companion's lanes
        taken: both filters of both sections in one four-lane step (fourLanes; compiled with AVX,
        see fourLaneSteps), or as two pair steps. The mono lanes sit where a stereo block keeps the
        up filter (this section) and the down filter (the companion), so stereoSteps runs them. */
    template <bool fourLanes>
    auto monoCompanionSteps()
    {
        return [steps = stereoSteps<fourLanes>()] (double a, double b, double companionA, double companionB, double& upped,
                                                   double& filtered, double& companionUpped, double& companionFiltered) mutable
        {
            DoublePair sectionOut, companionOut;
            steps (DoublePair::of (a, b), DoublePair::of (companionA, companionB), sectionOut, companionOut);
            upped = sectionOut.first();
            filtered = sectionOut.second();
            companionUpped = companionOut.first();
            companionFiltered = companionOut.second();
        };
    }

private:
    static constexpr int kLanes = 8;
    // Lane of each filter's first channel; the second follows. The companion lanes hold another
    // section's histories for one block (see takeCompanionLanes).
    static constexpr int kUpFirst = 0, kDownFirst = 2, kCompanionUpFirst = 4, kCompanionDownFirst = 6;
    // In an arranged mono block (see arrangeForMonoPipeline): the first channel's down filter, a
    // mono companion's up and down filter, and where the second channel's up and down filter wait.
    static constexpr int kMonoDown = kUpFirst + 1, kMonoCompanionUp = kDownFirst, kMonoCompanionDown = kDownFirst + 1;
    static constexpr int kMonoWaitingUp = kCompanionUpFirst, kMonoWaitingDown = kCompanionUpFirst + 1;
    static constexpr int kSlots = 2 * kOrder;          // every value stored twice: slot i and slot i + kOrder
    static constexpr double kFlushOffset = 1e-20;

    /** Copies lane `sourceLane` of `source` (another lane, or another section's) into lane `lane`,
        starting at slot `target`. */
    void copyLane (const OversamplingFilters& source, int sourceLane, int lane, int target);
    /** The slot that arrangeForPipeline gives the down lanes at `factor`. */
    int pipelineDownSlot (int factor) const;

    /** A wide step's last output (y1 of the next step), kept by the caller from step to step in
        a register instead of read back from the history it was just stored in, which would put a
        store-to-load round trip into the recursion. Taken from the history at the first wide step
        of a block; no other step runs on these lanes until the last one (in a pipelined block
        the up-only steps come before the wide steps and the down-only steps after them). */
    template <typename Lanes>
    struct Held
    {
        Lanes output;
        bool held = false;
    };

    /** fourLaneSteps: upped is the up filter's result for a, filtered the down filter's for b. */
    class FourLaneStep
    {
    public:
        explicit FourLaneStep (OversamplingFilters& owner) : filters (owner) {}

        TRAKVEL_WIDE_STEPS_TARGET void operator() (DoublePair a, DoublePair b, DoublePair& upped, DoublePair& filtered)
        {
            const DoubleQuad out = filters.stepQuad (joinPairs (a, b), previous);
            upped = lowPair (out);
            filtered = highPair (out);
        }

    private:
        OversamplingFilters& filters;
        Held<DoubleQuad> previous;
    };

    /** eightLaneSteps: as FourLaneStep for (a, b), and companionUpped / companionFiltered for
        (companionA, companionB). */
    class EightLaneStep
    {
    public:
        explicit EightLaneStep (OversamplingFilters& owner) : filters (owner) {}

        TRAKVEL_EIGHT_LANE_TARGET void operator() (DoublePair a, DoublePair b, DoublePair companionA, DoublePair companionB,
                                                   DoublePair& upped, DoublePair& filtered, DoublePair& companionUpped,
                                                   DoublePair& companionFiltered)
        {
            const DoubleOcto out = filters.stepOcto (joinQuads (joinPairs (a, b), joinPairs (companionA, companionB)), previous);
            upped = lowPair (lowQuad (out));
            filtered = highPair (lowQuad (out));
            companionUpped = lowPair (highQuad (out));
            companionFiltered = highPair (highQuad (out));
        }

    private:
        OversamplingFilters& filters;
        Held<DoubleOcto> previous;
    };

    /** All four lanes, which must share their slot. */
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET DoubleQuad stepQuad (DoubleQuad v, Held<DoubleQuad>& previous)
    {
        const int p = position[kUpFirst];
        const double* x = inputs.data() + p * kLanes; // x + (k - 1) * kLanes holds x_k
        const double* y = outputs.data() + p * kLanes;
        const double* b = numeratorLanes.data();
        const double* a = denominatorLanes.data();

        DoubleQuad s = (v + loadQuad (x + 13 * kLanes)) * loadQuad (b + 0 * kLanes)
                       + (loadQuad (x + 0 * kLanes) + loadQuad (x + 12 * kLanes)) * loadQuad (b + 1 * kLanes)
                       + (loadQuad (x + 1 * kLanes) + loadQuad (x + 11 * kLanes)) * loadQuad (b + 2 * kLanes)
                       + (loadQuad (x + 2 * kLanes) + loadQuad (x + 10 * kLanes)) * loadQuad (b + 3 * kLanes)
                       + (loadQuad (x + 3 * kLanes) + loadQuad (x + 9 * kLanes)) * loadQuad (b + 4 * kLanes)
                       + (loadQuad (x + 4 * kLanes) + loadQuad (x + 8 * kLanes)) * loadQuad (b + 5 * kLanes)
                       + (loadQuad (x + 5 * kLanes) + loadQuad (x + 7 * kLanes)) * loadQuad (b + 6 * kLanes)
                       + loadQuad (x + 6 * kLanes) * loadQuad (b + 7 * kLanes);
        if (! previous.held)
            previous = { loadQuad (y), true };
        s = s - loadQuad (a) * previous.output;
        for (int k = 2; k <= kOrder; ++k)
            s = s - loadQuad (a + (k - 1) * kLanes) * loadQuad (y + (k - 1) * kLanes);
        const DoubleQuad flush = splatQuad (kFlushOffset);
        const DoubleQuad out = (s + flush) - flush;
        previous.output = out;

        const int q = (p == 0 ? kOrder : p) - 1;
        storeQuad (inputs.data() + q * kLanes, v);
        storeQuad (inputs.data() + (q + kOrder) * kLanes, v);
        storeQuad (outputs.data() + q * kLanes, out);
        storeQuad (outputs.data() + (q + kOrder) * kLanes, out);
        for (int lane = 0; lane < 4; ++lane)
            position[static_cast<std::size_t> (lane)] = q;
        return out;
    }

    /** All eight lanes, which must share their slot. */
    [[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET DoubleOcto stepOcto (DoubleOcto v, Held<DoubleOcto>& previous)
    {
        const int p = position[kUpFirst];
        const double* x = inputs.data() + p * kLanes;
        const double* y = outputs.data() + p * kLanes;
        const double* b = numeratorLanes.data();
        const double* a = denominatorLanes.data();

        DoubleOcto s = (v + loadOcto (x + 13 * kLanes)) * loadOcto (b + 0 * kLanes)
                       + (loadOcto (x + 0 * kLanes) + loadOcto (x + 12 * kLanes)) * loadOcto (b + 1 * kLanes)
                       + (loadOcto (x + 1 * kLanes) + loadOcto (x + 11 * kLanes)) * loadOcto (b + 2 * kLanes)
                       + (loadOcto (x + 2 * kLanes) + loadOcto (x + 10 * kLanes)) * loadOcto (b + 3 * kLanes)
                       + (loadOcto (x + 3 * kLanes) + loadOcto (x + 9 * kLanes)) * loadOcto (b + 4 * kLanes)
                       + (loadOcto (x + 4 * kLanes) + loadOcto (x + 8 * kLanes)) * loadOcto (b + 5 * kLanes)
                       + (loadOcto (x + 5 * kLanes) + loadOcto (x + 7 * kLanes)) * loadOcto (b + 6 * kLanes)
                       + loadOcto (x + 6 * kLanes) * loadOcto (b + 7 * kLanes);
        if (! previous.held)
            previous = { loadOcto (y), true };
        s = s - loadOcto (a) * previous.output;
        for (int k = 2; k <= kOrder; ++k)
            s = s - loadOcto (a + (k - 1) * kLanes) * loadOcto (y + (k - 1) * kLanes);
        const DoubleOcto flush = splatOcto (kFlushOffset);
        const DoubleOcto out = (s + flush) - flush;
        previous.output = out;

        const int q = (p == 0 ? kOrder : p) - 1;
        storeOcto (inputs.data() + q * kLanes, v);
        storeOcto (inputs.data() + (q + kOrder) * kLanes, v);
        storeOcto (outputs.data() + q * kLanes, out);
        storeOcto (outputs.data() + (q + kOrder) * kLanes, out);
        position.fill (q);
        return out;
    }

    void alignSecondChannel();
    /** Moves one lane's history so that it starts at slot `target`. */
    void moveLane (int lane, int target);

    double stepScalar (int lane, double v)
    {
        const int p = position[static_cast<std::size_t> (lane)];
        const double* x = inputs.data() + p * kLanes + lane;
        const double* y = outputs.data() + p * kLanes + lane;
        const auto& b = coefficients.numerator;
        const auto& a = coefficients.denominator;
        auto X = [x] (int k) { return x[(k - 1) * kLanes]; };
        auto Y = [y] (int k) { return y[(k - 1) * kLanes]; };

        double s = (v + X (14)) * b[0] + (X (1) + X (13)) * b[1] + (X (2) + X (12)) * b[2] + (X (3) + X (11)) * b[3]
                   + (X (4) + X (10)) * b[4] + (X (5) + X (9)) * b[5] + (X (6) + X (8)) * b[6] + X (7) * b[7];
        for (int k = 1; k <= kOrder; ++k)
            s = s - a[static_cast<std::size_t> (k - 1)] * Y (k);
        const double out = (s + kFlushOffset) - kFlushOffset;

        const int q = (p == 0 ? kOrder : p) - 1;
        inputs[static_cast<std::size_t> (q * kLanes + lane)] = v;
        inputs[static_cast<std::size_t> ((q + kOrder) * kLanes + lane)] = v;
        outputs[static_cast<std::size_t> (q * kLanes + lane)] = out;
        outputs[static_cast<std::size_t> ((q + kOrder) * kLanes + lane)] = out;
        position[static_cast<std::size_t> (lane)] = q;
        return out;
    }

    /** Steps lanes firstLane and firstLane + 1, which must share their slot. */
    DoublePair stepPair (int firstLane, DoublePair v)
    {
        const int p = position[static_cast<std::size_t> (firstLane)];
        const double* x = inputs.data() + p * kLanes + firstLane;
        const double* y = outputs.data() + p * kLanes + firstLane;
        auto X = [x] (int k) { return DoublePair::load (x + (k - 1) * kLanes); };
        auto Y = [y] (int k) { return DoublePair::load (y + (k - 1) * kLanes); };
        auto B = [this] (int k) { return DoublePair::load (numeratorLanes.data() + k * kLanes); };
        auto A = [this] (int k) { return DoublePair::load (denominatorLanes.data() + (k - 1) * kLanes); };

        DoublePair s = (v + X (14)) * B (0) + (X (1) + X (13)) * B (1) + (X (2) + X (12)) * B (2)
                       + (X (3) + X (11)) * B (3) + (X (4) + X (10)) * B (4) + (X (5) + X (9)) * B (5)
                       + (X (6) + X (8)) * B (6) + X (7) * B (7);
        for (int k = 1; k <= kOrder; ++k)
            s = s - A (k) * Y (k);
        const DoublePair flush = DoublePair::broadcast (kFlushOffset);
        const DoublePair out = (s + flush) - flush;

        const int q = (p == 0 ? kOrder : p) - 1;
        v.store (inputs.data() + q * kLanes + firstLane);
        v.store (inputs.data() + (q + kOrder) * kLanes + firstLane);
        out.store (outputs.data() + q * kLanes + firstLane);
        out.store (outputs.data() + (q + kOrder) * kLanes + firstLane);
        position[static_cast<std::size_t> (firstLane)] = q;
        position[static_cast<std::size_t> (firstLane + 1)] = q;
        return out;
    }

    OversamplingCoefficients coefficients {};
    // Each coefficient repeated in all eight lanes.
    alignas (32) std::array<double, (kOrder / 2 + 1) * kLanes> numeratorLanes {};
    alignas (32) std::array<double, kOrder * kLanes> denominatorLanes {};
    alignas (32) std::array<double, kSlots * kLanes> inputs {};
    alignas (32) std::array<double, kSlots * kLanes> outputs {};
    std::array<int, kLanes> position {}; // slot that holds x1 and y1 of each lane
};
} // namespace trakvel
