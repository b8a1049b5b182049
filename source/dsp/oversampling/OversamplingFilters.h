#pragma once

#include <array>

#include "dsp/lanes/Lanes.h"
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
    Lanes<2> companionUpStep (Lanes<2> v) { return singleStep (kCompanionUpFirst, v); }
    Lanes<2> companionDownStep (Lanes<2> v) { return singleStep (kCompanionDownFirst, v); }

    /** Both filters of both channels of this section and of the companion in one eight-lane step:
        upped/filtered as in fourLaneSteps for (a, b), companionUpped/companionFiltered for
        (companionA, companionB). Only inside an arranged pipelined block with the companion lanes
        taken. Compiled with AVX-512; callers compiled with it too inline it. */
    auto eightLaneSteps() { return EightLaneStep (*this); }

    /** Steps for hot loops on the first channel (double) or both (Lanes<2>, arranged). */
    template <typename T>
    T upStep (T v)
    {
        return singleStep (kUpFirst, v);
    }
    template <typename T>
    T downStep (T v)
    {
        return singleStep (kDownFirst, v);
    }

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
            return separateSteps<Lanes<2>>();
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
    double monoDownStep (double v) { return singleStep (kMonoDown, v); }
    double monoCompanionUpStep (double v) { return singleStep (kMonoCompanionUp, v); }
    double monoCompanionDownStep (double v) { return singleStep (kMonoCompanionDown, v); }

    /** upDown of runPipelinedOversampling for an arranged mono block: the up filter's step on a
        and the down filter's on b as one pair step. Half the instructions of two scalar steps, and
        the same bits. */
    auto monoSteps()
    {
        return [this] (double a, double b, double& upped, double& filtered)
        {
            const Lanes<2> out = singleStep (kUpFirst, Lanes<2> { a, b });
            upped = out[0];
            filtered = out[1];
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
            Lanes<2> sectionOut, companionOut;
            steps (Lanes<2> { a, b }, Lanes<2> { companionA, companionB }, sectionOut, companionOut);
            upped = sectionOut[0];
            filtered = sectionOut[1];
            companionUpped = companionOut[0];
            companionFiltered = companionOut[1];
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

    /** A step's last output (y1 of the next step), which the wide steps keep from step to step
        in a register instead of reading it back from the history it was just stored in, which
        would put a store-to-load round trip into the recursion. Taken from the history at the
        first step that holds none; no other step runs on a wide step's lanes until its last one
        (in a pipelined block the up-only steps come before the wide steps and the down-only
        steps after them). A single step holds none. */
    template <typename T>
    struct Held
    {
        T output;
        bool held = false;
    };

    /** fourLaneSteps: upped is the up filter's result for a, filtered the down filter's for b. */
    class FourLaneStep
    {
    public:
        explicit FourLaneStep (OversamplingFilters& owner) : filters (owner) {}

        TRAKVEL_WIDE_STEPS_TARGET void operator() (Lanes<2> a, Lanes<2> b, Lanes<2>& upped, Lanes<2>& filtered)
        {
            const Lanes<4> out = filters.step (kUpFirst, join (a, b), previous);
            upped = low (out);
            filtered = high (out);
        }

    private:
        OversamplingFilters& filters;
        Held<Lanes<4>> previous;
    };

    /** eightLaneSteps: as FourLaneStep for (a, b), and companionUpped / companionFiltered for
        (companionA, companionB). */
    class EightLaneStep
    {
    public:
        explicit EightLaneStep (OversamplingFilters& owner) : filters (owner) {}

        TRAKVEL_EIGHT_LANE_TARGET void operator() (Lanes<2> a, Lanes<2> b, Lanes<2> companionA, Lanes<2> companionB,
                                                   Lanes<2>& upped, Lanes<2>& filtered, Lanes<2>& companionUpped,
                                                   Lanes<2>& companionFiltered)
        {
            const Lanes<8> out = filters.step (kUpFirst, join (join (a, b), join (companionA, companionB)), previous);
            upped = low (low (out));
            filtered = high (low (out));
            companionUpped = low (high (out));
            companionFiltered = high (high (out));
        }

    private:
        OversamplingFilters& filters;
        Held<Lanes<8>> previous;
    };

    void alignSecondChannel();
    /** Moves one lane's history so that it starts at slot `target`. */
    void moveLane (int lane, int target);

    /** One step of the lanes from firstLane on, as many as T holds, which must share their
        slot. */
    template <typename T>
    [[gnu::always_inline]] T step (int firstLane, T v, Held<T>& previous)
    {
        const int p = position[static_cast<std::size_t> (firstLane)];
        const double* x = inputs.data() + p * kLanes + firstLane; // x + (k - 1) * kLanes holds x_k
        const double* y = outputs.data() + p * kLanes + firstLane;
        auto X = [x] (int k) __attribute__ ((always_inline)) { return trakvel::load<T> (x + (k - 1) * kLanes); };
        auto Y = [y] (int k) __attribute__ ((always_inline)) { return trakvel::load<T> (y + (k - 1) * kLanes); };
        auto B = [this] (int k) __attribute__ ((always_inline)) { return trakvel::load<T> (numeratorLanes.data() + k * kLanes); };
        auto A = [this] (int k) __attribute__ ((always_inline)) { return trakvel::load<T> (denominatorLanes.data() + (k - 1) * kLanes); };

        T s = (v + X (14)) * B (0) + (X (1) + X (13)) * B (1) + (X (2) + X (12)) * B (2) + (X (3) + X (11)) * B (3)
              + (X (4) + X (10)) * B (4) + (X (5) + X (9)) * B (5) + (X (6) + X (8)) * B (6) + X (7) * B (7);
        if (! previous.held)
            previous = { Y (1), true };
        s = s - A (1) * previous.output;
        for (int k = 2; k <= kOrder; ++k)
            s = s - A (k) * Y (k);
        const T flush = splat<T> (kFlushOffset);
        const T out = (s + flush) - flush;
        previous.output = out;

        const int q = (p == 0 ? kOrder : p) - 1;
        store (inputs.data() + q * kLanes + firstLane, v);
        store (inputs.data() + (q + kOrder) * kLanes + firstLane, v);
        store (outputs.data() + q * kLanes + firstLane, out);
        store (outputs.data() + (q + kOrder) * kLanes + firstLane, out);
        for (int lane = firstLane; lane < firstLane + kLaneCount<T>; ++lane)
            position[static_cast<std::size_t> (lane)] = q;
        return out;
    }

    /** A step whose output no later step takes from a register. */
    template <typename T>
    T singleStep (int firstLane, T v)
    {
        Held<T> none;
        return step (firstLane, v, none);
    }

    // Each coefficient repeated in all eight lanes.
    alignas (32) std::array<double, (kOrder / 2 + 1) * kLanes> numeratorLanes {};
    alignas (32) std::array<double, kOrder * kLanes> denominatorLanes {};
    alignas (32) std::array<double, kSlots * kLanes> inputs {};
    alignas (32) std::array<double, kSlots * kLanes> outputs {};
    std::array<int, kLanes> position {}; // slot that holds x1 and y1 of each lane
};
} // namespace trakvel
