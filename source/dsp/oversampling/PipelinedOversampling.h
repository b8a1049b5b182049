#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "dsp/lanes/Lanes.h"

namespace trakvel
{
/** What one oversampled section does with a block (see runPipelinedOversampling): `read (n)` and
    `write (n, value)` the host samples, `up` and `down` one filter step, `shape (values, count)`
    whatever runs at the running rate between the filters, in place on `count` consecutive
    sub-samples of one host sample (it is given a sample's sub-samples in order, in one piece or
    in pairs), and `upDown (a, b, upped, filtered)` both filter steps at once (upped = up (a),
    filtered = down (b), as two steps or one wide step). */
template <typename Read, typename Write, typename Up, typename Shape, typename Down, typename UpDown>
struct PipelinedSection
{
    Read read;
    Write write;
    Up up;
    Shape shape;
    Down down;
    UpDown upDown;
};

template <typename Read, typename Write, typename Up, typename Shape, typename Down, typename UpDown>
PipelinedSection<Read, Write, Up, Shape, Down, UpDown> pipelinedSection (Read read, Write write, Up up, Shape shape, Down down,
                                                                         UpDown upDown)
{
    return { read, write, up, shape, down, upDown };
}

/** No second section. */
struct NoSection
{
};

namespace pipelined
{
    /** How many host samples later than its up steps a sample is shaped. Shaped right after
        its up steps, a sample's table lookups wait for the up filter's latest outputs, and loads
        whose addresses come that late in the recursion slow the loop (docs/performance.md); a
        sample later, their inputs are ready. */
    constexpr int kShapingDelaySamples = 1;

    /** Whether a sample's shaping is spread over the next sample's steps (two sub-samples after
        every second step) at `factor`, instead of run in one piece after them. A two-dimensional
        table's recursion then sits beside the filters' in the instruction stream, and the core
        overlaps the two, which made the clipping stages faster at 4x and 8x. At 2x the
        one-dimensional stages were slower spread, so there the shaping stays in one piece
        (docs/performance.md). */
    constexpr bool shapingSpread (int factor) { return factor >= 4; }

    /** How many host samples the down filter runs behind the up filter at `factor`: more than
        the shaping's delay, with at least a few up steps' time left for the shaping to finish
        before the down filter needs it (three at factor 2, two at 4 and 8, where a longer lag
        only keeps more values live). */
    constexpr int lagSamples (int factor) { return factor <= 2 ? 3 : 2; }

    /** The sub-samples and the pipeline of one section through one block, at a factor known at
        compile time so that the loops unroll. */
    template <int factor, typename T, typename Section>
    struct Lane
    {
        static constexpr int kLag = lagSamples (factor);
        static constexpr int kDelay = kShapingDelaySamples;
        static constexpr bool kSpread = shapingSpread (factor);
        static_assert (kDelay < kLag, "a sample is shaped before the down filter takes it");
        using SubSamples = std::array<T, static_cast<std::size_t> (factor)>;

        Section section;                        // a copy: its captures then live in registers
        std::array<SubSamples, static_cast<std::size_t> (kLag)> upped {}; // host sample n's sub-samples in upped[n % kLag]
        T out {};

        static T zero() { return splat<T> (0.0); }
        static T gain() { return splat<T> (static_cast<double> (factor)); }

        /** Up filter and shaping only, for the first samples of the block (n < kLag). */
        [[gnu::always_inline]] void start (int n)
        {
            auto& subSamples = upped[static_cast<std::size_t> (n)];
            for (int k = 0; k < factor; ++k)
                subSamples[static_cast<std::size_t> (k)] = section.up (k == 0 ? gain() * section.read (n) : zero());
            if (n >= kDelay)
                section.shape (upped[static_cast<std::size_t> (n - kDelay)].data(), factor);
        }

        [[gnu::always_inline]] T input (int n) { return gain() * section.read (n); }

        /** Sub-sample k of host sample n through the up filter, beside sub-sample k of sample
            n - kLag through the down filter; `place` is n % kLag. */
        template <int place>
        [[gnu::always_inline]] void step (int k, T in)
        {
            auto& slot = std::get<place> (upped)[static_cast<std::size_t> (k)];
            T filtered;
            section.upDown (k == 0 ? in : zero(), slot, slot, filtered);
            if (k == 0)
                out = filtered;
            shapePiece<place> (k);
        }

        /** After sub-sample k's step of sample n, where the shaping is spread: the piece of
            sample n - kDelay that sub-sample k completes; `place` is n % kLag. */
        template <int place>
        [[gnu::always_inline]] void shapePiece (int k)
        {
            if constexpr (kSpread)
                if (k % 2 == 1)
                    section.shape (std::get<(place + kLag - kDelay) % kLag> (upped).data() + k - 1, 2);
        }

        /** Shapes sample n - kDelay (unless spread over the steps) and writes sample n - kLag;
            `place` is n % kLag. */
        template <int place>
        [[gnu::always_inline]] void endSample (int n)
        {
            if constexpr (! kSpread)
                section.shape (std::get<(place + kLag - kDelay) % kLag> (upped).data(), factor);
            section.write (n - kLag, out);
        }

        /** Shaping of the block's last kDelay samples, then the down filter alone for the samples
            from `first` to the end of the block. */
        [[gnu::always_inline]] void finish (int first, int numSamples)
        {
            for (int n = std::max (0, numSamples - kDelay); n < numSamples; ++n)
                section.shape (upped[static_cast<std::size_t> (n % kLag)].data(), factor);
            for (int n = first; n < numSamples; ++n)
            {
                for (int k = 0; k < factor; ++k)
                {
                    const T filtered = section.down (upped[static_cast<std::size_t> (n % kLag)][static_cast<std::size_t> (k)]);
                    if (k == 0)
                        out = filtered;
                }
                section.write (n, out);
            }
        }
    };

    /** Sub-sample k of both lanes in one joint step (see runPipelinedOversampling). */
    template <int place, typename A, typename B, typename Joint>
    [[gnu::always_inline]] inline void jointStep (int k, A& a, B& b, decltype (A::zero()) inA, decltype (A::zero()) inB, Joint& joint)
    {
        auto& slotA = std::get<place> (a.upped)[static_cast<std::size_t> (k)];
        auto& slotB = std::get<place> (b.upped)[static_cast<std::size_t> (k)];
        decltype (inA) filteredA, filteredB;
        joint (k == 0 ? inA : A::zero(), slotA, k == 0 ? inB : A::zero(), slotB, slotA, filteredA, slotB, filteredB);
        if (k == 0)
        {
            a.out = filteredA;
            b.out = filteredB;
        }
        a.template shapePiece<place> (k);
        b.template shapePiece<place> (k);
    }

    /** Host sample n (with n % lag == place) through one or two lanes. */
    template <int place, int factor, typename A, typename B, typename Joint>
    [[gnu::always_inline]] inline void sample (int n, A& a, B& b, Joint& joint)
    {
        constexpr bool kTwo = ! std::is_same_v<B, int>;
        const auto inA = a.input (n);
        [[maybe_unused]] std::remove_const_t<decltype (inA)> inB {};
        if constexpr (kTwo)
            inB = b.input (n);
        for (int k = 0; k < factor; ++k)
        {
            if constexpr (! std::is_same_v<Joint, NoSection>)
                jointStep<place> (k, a, b, inA, inB, joint);
            else
            {
                a.template step<place> (k, inA);
                if constexpr (kTwo)
                    b.template step<place> (k, inB);
            }
        }
        a.template endSample<place> (n);
        if constexpr (kTwo)
            b.template endSample<place> (n);
    }

    /** The host samples from `first` on, one per value of `place`. */
    template <int factor, typename A, typename B, typename Joint, int... place>
    [[gnu::always_inline]] inline void group (int first, A& a, B& b, Joint& joint, std::integer_sequence<int, place...>)
    {
        (sample<place, factor> (first + place, a, b, joint), ...);
    }

    /** The first `count` (less than the lag) of the host samples from `first` on. */
    template <int factor, typename A, typename B, typename Joint, int... place>
    [[gnu::always_inline]] inline void partialGroup (int first, int count, A& a, B& b, Joint& joint, std::integer_sequence<int, place...>)
    {
        ((place < count ? sample<place, factor> (first + place, a, b, joint) : void()), ...);
    }

    template <int factor, typename T, typename Section, typename Companion, typename Joint>
    [[gnu::always_inline]] inline void run (int numSamples, const Section& section, const Companion& companion, Joint joint)
    {
        constexpr int kLag = lagSamples (factor);
        constexpr bool kTwo = ! std::is_same_v<Companion, NoSection>;
        Lane<factor, T, Section> a { section };
        [[maybe_unused]] auto b = [&]
        {
            if constexpr (kTwo)
                return Lane<factor, T, Companion> { companion };
            else
                return 0;
        }();

        const int started = std::min (numSamples, kLag);
        for (int n = 0; n < started; ++n)
        {
            a.start (n);
            if constexpr (kTwo)
                b.start (n);
        }

        // The samples go in groups of kLag, so that each one's place in its group (n % kLag) is
        // known at compile time.
        constexpr auto places = std::make_integer_sequence<int, kLag> {};
        int n = kLag;
        for (; n + kLag <= numSamples; n += kLag)
            group<factor> (n, a, b, joint, places);
        if (n < numSamples)
            partialGroup<factor> (n, numSamples - n, a, b, joint, places);

        a.finish (numSamples - started, numSamples);
        if constexpr (kTwo)
            b.finish (numSamples - started, numSamples);
    }
} // namespace pipelined

/** One block through an oversampled section: zero stuffing by `factor` (2, 4 or 8), up filter,
    shaping, down filter, then decimation (see PipelinedSection). Software-pipelined by
    L = pipelined::lagSamples (factor) host samples: while the sub-samples of host sample n go
    through the up filter, those of sample n - L go through the down filter, and the shaping of
    sample n - D (D = pipelined::kShapingDelaySamples, less than L) follows them or is
    spread between them (pipelined::shapingSpread). A companion section of the same factor (the
    dry path's filters, say) runs in the same loop, so that its recursions overlap the first
    one's as well; a `joint` step (a, b, companionA, companionB, upped, filtered, companionUpped,
    companionFiltered) then takes both sections' upDown in one step. Each element still takes its
    sub-samples strictly in order, so every result is bit for bit that of the plain chain. Reads
    sample n before writing sample n - L, so it works in place. Always inlined, so that a caller
    compiled for a wider instruction set runs all of it with that set. */
template <int factor, typename T, typename Section, typename Companion = NoSection, typename Joint = NoSection>
[[gnu::always_inline]] inline void runPipelinedOversamplingAt (int numSamples, Section section, Companion companion = {},
                                                               Joint joint = {})
{
    if (numSamples > 0)
        pipelined::run<factor, T> (numSamples, section, companion, joint);
}

/** runPipelinedOversamplingAt with the factor (2, 4 or 8) chosen at run time. A caller that runs blocks often
    at every factor can instead compile one function per factor around
    runPipelinedOversamplingAt: each loop then gets its registers to itself, and code added at
    one factor leaves the others' as it was. */
template <typename T, typename Section, typename Companion = NoSection, typename Joint = NoSection>
[[gnu::always_inline]] inline void runPipelinedOversampling (int numSamples, int factor, Section section,
                                                             Companion companion = {}, Joint joint = {})
{
    switch (factor)
    {
        case 2: return runPipelinedOversamplingAt<2, T> (numSamples, section, companion, joint);
        case 4: return runPipelinedOversamplingAt<4, T> (numSamples, section, companion, joint);
        default: return runPipelinedOversamplingAt<8, T> (numSamples, section, companion, joint);
    }
}

/** read and write of a section for two channels of floats. */
inline auto readStereo (const float* left, const float* right)
{
    return [left, right] (int n) { return Lanes<2> { static_cast<double> (left[n]), static_cast<double> (right[n]) }; };
}

inline auto writeStereo (float* left, float* right)
{
    return [left, right] (int n, Lanes<2> out)
    {
        left[n] = static_cast<float> (out[0]);
        right[n] = static_cast<float> (out[1]);
    };
}

/** A frame passed on as it is: the `before` and `after` of a stereo section with no stages
    around it. */
struct Unchanged
{
    Lanes<2> operator() (Lanes<2> frame) const { return frame; }
};

/** read and write of a section for two channels of floats with stages around it: each frame read
    goes through `before (frame)`, and each frame written through `after (frame)` once rounded to
    single precision, as a stage that read it back from the buffer would take it. */
template <typename Before>
auto readStereo (const float* left, const float* right, Before before)
{
    return [read = readStereo (left, right), before] (int n) { return before (read (n)); };
}

template <typename After>
auto writeStereo (float* left, float* right, After after)
{
    return [write = writeStereo (left, right), after] (int n, Lanes<2> out) { write (n, after (roundedToFloat (out))); };
}

inline auto readStereo (const float* left, const float* right, Unchanged) { return readStereo (left, right); }
inline auto writeStereo (float* left, float* right, Unchanged) { return writeStereo (left, right); }

/** read and write of a section for one channel of floats. */
inline auto readMono (const float* samples)
{
    return [samples] (int n) { return static_cast<double> (samples[n]); };
}

inline auto writeMono (float* samples)
{
    return [samples] (int n, double out) { samples[n] = static_cast<float> (out); };
}

/** Shaping that leaves the sub-samples as they are. */
inline auto noShaping()
{
    return [] (auto*, int) {};
}

/** upDown of a section from separate up and down steps. */
template <typename T, typename Up, typename Down>
auto sideBySide (Up up, Down down)
{
    return [up, down] (T a, T b, T& upped, T& filtered) mutable
    {
        const T next = up (a);
        filtered = down (b);
        upped = next;
    };
}
} // namespace trakvel
