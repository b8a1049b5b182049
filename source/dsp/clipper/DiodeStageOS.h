#pragma once

#include <array>
#include <type_traits>
#include <utility>

#include "dsp/tables/Diode1TableReader.h"
#include "dsp/tables/Diode2TableReader.h"
#include "dsp/FxModuleBase.h"
#include "dsp/lanes/InstructionSet.h"
#include "OpampLimiter.h"
#include "dsp/oversampling/OversamplingAlignment.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/oversampling/PipelinedOversampling.h"
#include "dsp/StagesTogether.h"

namespace trakvel
{
/** The diode clipping stage of a pedal model: zero stuffing to the running rate, up filter,
    op-amp limiter, the model's diode table, down filter and decimation back to the host rate.
    The five models differ only in their table reader (Reader, which names its tag).

    Contract: the stage needs setSampleRate() and then applyOversampling() before audio runs
    through it; setOversamplingExponent() only records a request, which applyOversampling() caps
    by the host rate and brings into use, clearing every history and loading the table of the new
    running rate at once. reset() keeps the active exponent, the coefficients and the current
    table. Processing is in place, per sample in double precision, allocation-free; each element
    takes the sub-samples strictly in order, so running a sub-sample through the whole chain
    before the next equals running all of them through each element in turn. Stereo blocks run
    the up and down filters of both channels as one four-lane step where the processor allows
    (see InstructionSet.h), and a dry-path alignment lent for the block (lendCompanion) runs in the
    same loop when its factor and layout match (see DryCompanion); neither changes a bit.

    A two-dimensional reader has one table per running rate. setSampleRate asks for the tables
    of every running rate the host rate can reach that have no embedded table; they are solved in
    the background (GeneratedTables), a stand-in serves meanwhile, and processing swaps each one
    in at the start of the first block after stageSolvedTable() has loaded it.

    Threads: processing takes no lock. setSampleRate (which queues the table requests under the
    store's lock), applyOversampling and update may allocate and load tables; the owner runs them
    while no block is being processed by this stage (the model mutes first). */
template <typename Reader>
class DiodeStageOS final : public FxModuleBase, public OversamplingBase2
{
    static constexpr bool kHasTablePerRate = std::is_base_of_v<Diode2TableReader, Reader>;

    /** What a block's loop keeps in a local over the block, so that it stays in registers: the
        reader's grid, and a two-dimensional reader's previous outputs of both channels (handed
        back to the reader when the block is done). */
    struct GridAndMemory
    {
        Diode2TableReader::Grid grid;
        Lanes<2> memory;
    };
    using BlockState = std::conditional_t<kHasTablePerRate, GridAndMemory, Diode1TableReader::Grid>;

public:
    DiodeStageOS()
    {
        DiodeStageOS::clearState();
        DiodeStageOS::resetSmoothing();
    }

    void setSampleRate (float rate) override
    {
        DspBase::setSampleRate (rate);
        dropStagedTable();
        reader.setSampleRate (rate);
        tableValid = reader.setTableName (Reader::kTableTag, false);
        if constexpr (kHasTablePerRate)
            reader.requestTablesForEveryFactor();
        setBaseRate (rate);
    }

    void clearState() override
    {
        reader.clearState();
        clearOversamplerState();
    }

    void resetSmoothing() override { reader.resetSmoothing(); }

    void update() override
    {
        dropStagedTable();
        reader.update();
        reader.swapTable();
    }

    /** Outside the audio thread, beside processing: a two-dimensional reader loads a table solved
        in the background for its running rate, which processing then swaps in at the start of a
        block (see Diode2TableReader::stageSolvedTable). Not beside setSampleRate, update or
        applyOversampling. */
    void stageSolvedTable()
    {
        if constexpr (kHasTablePerRate)
            reader.stageSolvedTable();
    }

    void applyOversampling() override
    {
        limitExponentToRate();
        reader.setOversamplingExponent (getRequestedOversamplingExponent());
        OversamplingBase2::applyOversampling();
        clearState();
        update();
    }

    /** While oversampling is on, the up and down filter run as the two lanes of one pair step,
        and a lent dry path's two filters beside them (one four-lane step where the processor
        allows, as in stereo). */
    void processMono (float* samples, int numSamples) override
    {
        if (! isOversamplingEnabled())
        {
            together::run (samples, nullptr, numSamples, *this);
            return;
        }

        if constexpr (kHasTablePerRate)
            reader.adoptSolvedTable();

        filters.arrangeForMonoPipeline (factor());
        DryCompanion* companion = takeCompanion (false);
        if (companion != nullptr)
            companion->alignment.lendMonoLanesTo (filters);
        if (instructionSet() >= InstructionSet::avx)
            atFactor ([&] (auto f) { this->template runMonoWide<f.value> (samples, numSamples, companion); });
        else
            atFactor ([&] (auto f) { this->template runMono<false, f.value> (samples, numSamples, companion); });
        if (companion != nullptr)
            companion->alignment.takeMonoLanesBack (filters);
        filters.endMonoPipeline();
    }

    void processStereo (float* left, float* right, int numSamples) override
    {
        if (! isOversamplingEnabled())
        {
            together::run (left, right, numSamples, *this);
            return;
        }
        processStereoAround (left, right, numSamples, Unchanged {}, Unchanged {});
    }

    /** processStereo while oversampling is on, with the stages before and after this one in its
        loop: each stereo frame read goes through before (frame) and each one written through
        after (frame), in order, as if they ran on the whole block before and after it (both take
        and give single-precision values as Lanes<2>). The core then overlaps their recursions
        with the oversampled section's, instead of running three loops one after the other. */
    template <typename Before, typename After>
    void processStereoAround (float* left, float* right, int numSamples, Before before, After after)
    {
        if constexpr (kHasTablePerRate)
            reader.adoptSolvedTable();

        filters.arrangeForPipeline (factor());
        DryCompanion* companion = takeCompanion (true);
        if (companion != nullptr)
            companion->alignment.arrangeForStereo();
        const InstructionSet level = instructionSet();
        if (companion != nullptr && level >= InstructionSet::avx512f)
        {
            companion->alignment.lendLanesTo (filters);
            atFactor ([&] (auto f) { this->template runStereoEightLanes<f.value> (left, right, numSamples, *companion, before, after); });
            companion->alignment.takeLanesBack (filters);
        }
        else if (level >= InstructionSet::avx)
            atFactor ([&] (auto f) { this->template runStereoWide<f.value> (left, right, numSamples, companion, before, after); });
        else
            atFactor ([&] (auto f) { this->template runStereo<false, f.value> (left, right, numSamples, companion, before, after); });
    }

    /** The stage while oversampling is off, one block sample by sample on double or Lanes<2>
        (see FxSZBaseOrder::Run), in parts that a loop may skew against each other (see
        StagesTogether.h): the limiter (part 0) and the table (part 1), whose output is rounded to
        single precision as the stage writes it (a two-dimensional reader keeps its unrounded
        result as its memory). A one-dimensional reader's table takes two parts on two frames
        at a time: the table reads (part 1) and the cubic (part 2), so that the loop issues a
        pair's reads one pass ahead of its cubic and the two latencies overlap. */
    class Run
    {
    public:
        static constexpr int kParts = kHasTablePerRate ? 2 : 3;

        /** The limiter has no memory, nor has a one-dimensional table; a two-dimensional one
            feeds its output back. */
        static constexpr bool memorylessPart (int part) { return part == 0 || ! kHasTablePerRate; }

        explicit Run (DiodeStageOS& diode) : stage (diode)
        {
            if constexpr (kHasTablePerRate)
                stage.reader.adoptSolvedTable();
            state = stage.blockState();
        }

        template <int part, typename T>
        T stepPart (T input)
        {
            if constexpr (part == 0)
                return limited (input);
            else if constexpr (part == 1)
            {
                // A one-dimensional reader's result is a single-precision value already; a
                // two-dimensional one's is its unrounded memory.
                const T out = stage.lookedUp (input, state);
                if constexpr (kHasTablePerRate)
                    return roundedToFloat (out);
                return out;
            }
            else
                return input; // a single frame or sample takes its whole lookup in part 1
        }

        /** stepPart on two stereo frames, the first first, in four lanes (code compiled with
            AVX; a loop compiled with AVX and flattened inlines it). With a one-dimensional
            reader, part 1 only reads the table (the frames pass on unchanged) and part 2 runs
            the cubic on what part 1 read for the same frames one pass of the loop before. */
        template <int part>
        TRAKVEL_WIDE_STEPS_TARGET void stepTwoFramesPart (Lanes<2>& first, Lanes<2>& second)
        {
            const Lanes<4> in = join (first, second);
            Lanes<4> out;
            if constexpr (part == 0)
                out = limited (in);
            else if constexpr (kHasTablePerRate)
                out = roundedToFloat (stage.lookedUp (in, state));
            else if constexpr (part == 1)
            {
                Reader::gatherQuad (state, in, pending.next());
                return;
            }
            else
                out = Reader::cubicQuad (pending.oldest());
            first = low (out);
            second = high (out);
        }

        void finish() { stage.handBack (state); }

    private:
        /** A one-dimensional reader's table reads waiting for their cubic, oldest first: at most
            two, as part 1 reads for a pair of frames before part 2 takes the pair before it. */
        struct PendingReads
        {
            std::array<Diode1TableReader::GatheredQuad, 2> slots {};
            unsigned added = 0, taken = 0;

            Diode1TableReader::GatheredQuad& next() { return slots[added++ % 2]; }
            const Diode1TableReader::GatheredQuad& oldest() { return slots[taken++ % 2]; }
        };
        struct NoPendingReads
        {
        };
        DiodeStageOS& stage;
        BlockState state;
        std::conditional_t<kHasTablePerRate, NoPendingReads, PendingReads> pending {};
    };

    Run stereoRun() { return Run (*this); }
    Run monoRun() { return Run (*this); }

private:
    friend struct DiodeStageProbe;
    int factor() const { return oversamplingFactorForExponent (getActiveOversamplingExponent()); }

    void dropStagedTable()
    {
        if constexpr (kHasTablePerRate)
            reader.dropStagedTable();
    }

    /** body (std::integral_constant<int, factor()>) while oversampling is on: one loop per factor
        (see runPipelinedOversamplingAt). */
    template <typename Body>
    void atFactor (Body&& body)
    {
        switch (factor())
        {
            case 2: return body (std::integral_constant<int, 2> {});
            case 4: return body (std::integral_constant<int, 4> {});
            default: return body (std::integral_constant<int, 8> {});
        }
    }

    /** The lent dry companion, when there is one for this block at this stage's factor and layout
        (marked taken); null otherwise. Clears the loan either way. */
    DryCompanion* takeCompanion (bool stereo)
    {
        DryCompanion* companion = std::exchange (lentCompanion, nullptr);
        if (companion == nullptr || companion->stereo != stereo || companion->alignment.getActiveFactor() != factor())
            return nullptr;
        companion->taken = true;
        return companion;
    }

    /** Limiter and table on one host sample's sub-samples, in order. */
    template <typename T>
    auto shaping (BlockState& state)
    {
        return [this, &state] (T* values, int count)
        {
            for (int k = 0; k < count; ++k)
                values[k] = shape (values[k], state);
        };
    }

    /** Limiter and table on one host sample's mono sub-samples (an even count): the limiter and a
        one-dimensional table keep no memory, so two consecutive sub-samples go side by side as one
        pair, in half the instructions of two; a two-dimensional table, whose lookups each wait for
        the last one's output, takes them one after the other. */
    auto monoShaping (BlockState& state)
    {
        if constexpr (kHasTablePerRate)
            return shaping<double> (state);
        else
            return [this, &state] (double* values, int count)
            {
                for (int k = 0; k < count; k += 2)
                    store (values + k, shape (load<Lanes<2>> (values + k), state));
            };
    }

    /** Limiter and table on one host sample's stereo sub-samples (an even count), two at a time
        in four lanes; compiled with AVX, and inlined into the wide loop (see runStereoWide). */
    auto quadShaping (BlockState& state)
    {
        return [this, &state] (Lanes<2>* values, int count) TRAKVEL_WIDE_STEPS_TARGET
        {
            for (int k = 0; k < count; k += 2)
            {
                const Lanes<4> out = shape (join (values[k], values[k + 1]), state);
                values[k] = low (out);
                values[k + 1] = high (out);
            }
        };
    }

    /** The oversampled chain: up filter, then limiter and table, on one side of the pipeline, down
        filter on the other; stereo four lanes wide or as pair steps. */
    template <bool fourLanes, typename Before, typename After>
    auto stereoSection (float* left, float* right, BlockState& state, Before before, After after)
    {
        auto shapingOfWidth = [this, &state]
        {
            if constexpr (fourLanes)
                return quadShaping (state);
            else
                return shaping<Lanes<2>> (state);
        };
        return pipelinedSection (readStereo (left, right, before), writeStereo (left, right, after),
                                 [this] (Lanes<2> s) { return filters.upStep (s); }, shapingOfWidth(),
                                 [this] (Lanes<2> s) { return filters.downStep (s); }, filters.stereoSteps<fourLanes>());
    }

    /** The oversampled chain of a mono block arranged by arrangeForMonoPipeline: the up and down
        filter as the two lanes of one pair step. */
    auto monoSection (float* samples, BlockState& state)
    {
        return pipelinedSection (readMono (samples), writeMono (samples), [this] (double s) { return filters.upStep (s); },
                                 monoShaping (state), [this] (double s) { return filters.monoDownStep (s); },
                                 filters.monoSteps());
    }

    /** A mono block, with the dry companion's histories (when lent) in the two lanes after this
        stage's, and all four lanes in one step (fourLanes) or two pair steps. */
    template <bool fourLanes, int loopFactor>
    [[gnu::always_inline]] void runMono (float* samples, int numSamples, const DryCompanion* companion)
    {
        BlockState state = blockState();
        auto section = monoSection (samples, state);
        if (companion != nullptr)
        {
            auto dry = pipelinedSection (readMono (companion->left), writeMono (companion->left),
                                         [this] (double v) { return filters.monoCompanionUpStep (v); }, noShaping(),
                                         [this] (double v) { return filters.monoCompanionDownStep (v); }, NoSection {});
            runPipelinedOversamplingAt<loopFactor, double> (numSamples, section, dry, filters.monoCompanionSteps<fourLanes>());
        }
        else
            runPipelinedOversamplingAt<loopFactor, double> (numSamples, section);
        handBack (state);
    }

    /** runMono compiled with AVX, with four-lane steps for a companion. */
    template <int loopFactor>
    TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((flatten)) void runMonoWide (float* samples, int numSamples,
                                                                         const DryCompanion* companion)
    {
        runMono<true, loopFactor> (samples, numSamples, companion);
    }

    template <bool fourLanes, int loopFactor, typename Before, typename After>
    [[gnu::always_inline]] void runStereo (float* left, float* right, int numSamples, DryCompanion* companion, Before before,
                                           After after)
    {
        BlockState state = blockState();
        auto section = stereoSection<fourLanes> (left, right, state, before, after);
        if (companion != nullptr)
            runPipelinedOversamplingAt<loopFactor, Lanes<2>> (numSamples, section,
                                                            companion->alignment.template stereoSection<fourLanes> (companion->left, companion->right));
        else
            runPipelinedOversamplingAt<loopFactor, Lanes<2>> (numSamples, section);
        handBack (state);
    }

    /** runStereo with the dry companion's histories in this stage's companion lanes and all
        eight lanes (both filters, both channels, both sections) in one step. */
    template <int loopFactor, typename Before, typename After>
    TRAKVEL_EIGHT_LANE_TARGET __attribute__ ((flatten)) void runStereoEightLanes (float* left, float* right, int numSamples,
                                                                                 const DryCompanion& companion, Before before,
                                                                                 After after)
    {
        auto dry = pipelinedSection (readStereo (companion.left, companion.right), writeStereo (companion.left, companion.right),
                                     [this] (Lanes<2> v) { return filters.companionUpStep (v); }, noShaping(),
                                     [this] (Lanes<2> v) { return filters.companionDownStep (v); }, NoSection {});
        BlockState state = blockState();
        runPipelinedOversamplingAt<loopFactor, Lanes<2>> (numSamples, stereoSection<true> (left, right, state, before, after), dry,
                                                        filters.eightLaneSteps());
        handBack (state);
    }

    /** runStereo with both filters of both channels (of each section) in one four-lane step. */
    template <int loopFactor, typename Before, typename After>
    TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((flatten)) void runStereoWide (float* left, float* right, int numSamples,
                                                                           DryCompanion* companion, Before before, After after)
    {
        runStereo<true, loopFactor> (left, right, numSamples, companion, before, after);
    }

    double shape (double s, BlockState& state) { return lookedUp (limited (s), state); }
    Lanes<2> shape (Lanes<2> s, BlockState& state) { return lookedUp (limited (s), state); }
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET Lanes<4> shape (Lanes<4> s, BlockState& state)
    {
        return lookedUp (limited (s), state);
    }

    static double limited (double s)
    {
        OpampLimiter::limit (s);
        return s;
    }
    static Lanes<2> limited (Lanes<2> s) { return OpampLimiter::limitPair (s); }
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET static Lanes<4> limited (Lanes<4> s) { return OpampLimiter::limitQuad (s); }

    /** The table on one sample of the first channel (mono), a stereo frame, or two stereo frames
        (the first first). */
    double lookedUp (double s, BlockState& state) const
    {
        if constexpr (kHasTablePerRate)
        {
            double previous = state.memory[0];
            Reader::lookup (state.grid, s, previous);
            state.memory = Lanes<2> { previous, state.memory[1] };
        }
        else
            Reader::lookup (state, s);
        return s;
    }
    Lanes<2> lookedUp (Lanes<2> s, BlockState& state) const
    {
        if constexpr (kHasTablePerRate)
            return Reader::lookupPair (state.grid, s, state.memory);
        else
            return Reader::lookupPair (state, s);
    }
    [[gnu::always_inline]] TRAKVEL_WIDE_STEPS_TARGET Lanes<4> lookedUp (Lanes<4> s, BlockState& state) const
    {
        if constexpr (kHasTablePerRate)
        {
            const Lanes<2> first = Reader::lookupPair (state.grid, Lanes<2> { s[0], s[1] }, state.memory);
            const Lanes<2> second = Reader::lookupPair (state.grid, Lanes<2> { s[2], s[3] }, state.memory);
            return Lanes<4> { first[0], first[1], second[0], second[1] };
        }
        else
            return Reader::lookupQuad (state, s);
    }

    BlockState blockState() const
    {
        if constexpr (kHasTablePerRate)
            return GridAndMemory { reader.grid(), reader.memory() };
        else
            return reader.grid();
    }

    void handBack (const BlockState& state)
    {
        if constexpr (kHasTablePerRate)
            reader.setMemory (state.memory);
    }

    Reader reader;
    bool tableValid = false;
};
} // namespace trakvel
