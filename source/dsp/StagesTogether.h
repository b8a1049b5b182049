#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "dsp/lanes/InstructionSet.h"
#include "dsp/lanes/Lanes.h"

namespace trakvel::together
{
/** A chain's stages in one loop instead of one stage after the other over the whole block.

    Each stage's run (stereoRun / monoRun) takes its samples in the order it takes them when it
    runs the block on its own, and passes on exactly what it would have written (a single-
    precision value), so the output is the same bit for bit.

    The loop is skewed: in one pass, stage s takes the unit (two stereo frames, or one mono
    sample) that the stage before it gave in the previous pass. The stages of one pass are then
    independent of each other, and the core overlaps their recursions, where a pass that took one
    unit through the whole chain would wait for each stage in turn. A run may make several stages
    of the loop (its parts: the clipping stage's limiter and table), and a part with a two-frame
    step takes a stereo unit's frames in four lanes where the processor has AVX. A stage on its
    own runs the same way: its processStereo and processMono are this loop on one run. */

struct TwoFrames
{
    Lanes<2> first, second;
};

/** Two consecutive samples of one channel, the earlier in the first lane. A part without memory
    takes them side by side in one pair step, the same bits as one after the other; any other
    part takes them one after the other. */
struct TwoSamples
{
    Lanes<2> lanes;
};

/** Whether part `part` of a run has no memory, so that it may take two consecutive samples of
    one channel side by side: the run's memorylessPart (part), or, without one, false. */
template <typename Run, typename = void>
struct HasMemorylessParts : std::false_type
{
};

template <typename Run>
struct HasMemorylessParts<Run, std::void_t<decltype (Run::memorylessPart (0))>> : std::true_type
{
};

template <typename Run>
constexpr bool isMemorylessPart (int part)
{
    if constexpr (HasMemorylessParts<Run>::value)
        return Run::memorylessPart (part);
    else
        return false;
}

/** How many stages of the skewed loop a run makes: its kParts (each part steps with
    stepPart<part>, and stepTwoFramesPart<part> with AVX), or one. */
template <typename Run, typename = void>
struct PartCount : std::integral_constant<int, 1>
{
};

template <typename Run>
struct PartCount<Run, std::void_t<decltype (Run::kParts)>> : std::integral_constant<int, Run::kParts>
{
};

template <int part, typename Run, typename T>
[[gnu::always_inline]] inline T stepPart (Run& run, T input)
{
    if constexpr (PartCount<Run>::value > 1)
        return run.template stepPart<part> (input);
    else
        return run.step (input);
}

template <bool wide, int part, typename Run>
[[gnu::always_inline]] inline void stepUnit (Run& run, TwoFrames& frames)
{
    if constexpr (wide && PartCount<Run>::value > 1)
        run.template stepTwoFramesPart<part> (frames.first, frames.second);
    else
    {
        frames.first = stepPart<part> (run, frames.first);
        frames.second = stepPart<part> (run, frames.second);
    }
}

template <bool wide, int part, typename Run>
[[gnu::always_inline]] inline void stepUnit (Run& run, double& sample)
{
    sample = stepPart<part> (run, sample);
}

template <bool wide, int part, typename Run>
[[gnu::always_inline]] inline void stepUnit (Run& run, TwoSamples& samples)
{
    if constexpr (isMemorylessPart<Run> (part))
        samples.lanes = stepPart<part> (run, samples.lanes);
    else
    {
        const double first = stepPart<part> (run, samples.lanes[0]);
        const double second = stepPart<part> (run, samples.lanes[1]);
        samples.lanes = Lanes<2> { first, second };
    }
}

/** Every part of a run on one input, in order. */
template <typename Run, typename T, int... P>
[[gnu::always_inline]] inline T stepAllParts (Run& run, T input, std::integer_sequence<int, P...>)
{
    ((input = stepPart<P> (run, input)), ...);
    return input;
}

template <typename Run, typename T>
[[gnu::always_inline]] inline T stepAllParts (Run& run, T input)
{
    return stepAllParts (run, input, std::make_integer_sequence<int, PartCount<Run>::value> {});
}

/** Stage s of the skewed loop: which run, and which part of it. */
template <typename... Runs>
constexpr std::pair<std::size_t, int> stageAt (std::size_t s)
{
    constexpr int counts[] = { PartCount<Runs>::value... };
    std::size_t run = 0;
    while (s >= static_cast<std::size_t> (counts[run]))
        s -= static_cast<std::size_t> (counts[run++]);
    return { run, static_cast<int> (s) };
}

/** Runs units 0 .. numUnits - 1 through the stages, skewed: pass i gives stage s unit i - s.
    read (u) answers unit u, write (u, unit) stores the chain's output for it. */
template <bool wide, typename Unit, typename Read, typename Write, std::size_t... S, typename... Runs>
[[gnu::always_inline]] inline void skewedLoop (int numUnits, Read read, Write write, std::index_sequence<S...>, Runs&... runs)
{
    constexpr int kStages = static_cast<int> (sizeof...(S));
    auto runList = std::tie (runs...);
    std::array<Unit, sizeof...(S)> taking {}; // what each stage takes in this pass

    auto pass = [&] (int i, auto checked) __attribute__ ((always_inline))
    {
        auto holds = [&] (int s) __attribute__ ((always_inline)) { return ! decltype (checked)::value || (i - s >= 0 && i - s < numUnits); };
        if (holds (0))
            taking[0] = read (i);
        ((holds (static_cast<int> (S))
              ? stepUnit<wide, stageAt<Runs...> (S).second> (std::get<stageAt<Runs...> (S).first> (runList), taking[S])
              : void()),
         ...);
        if (holds (kStages - 1))
            write (i - (kStages - 1), taking[kStages - 1]);
        for (int s = kStages - 1; s > 0; --s)
            taking[static_cast<std::size_t> (s)] = taking[static_cast<std::size_t> (s - 1)];
    };

    // Filling the pipeline, running it full, and emptying it.
    const int passes = numUnits + kStages - 1;
    int i = 0;
    for (; i < std::min (kStages - 1, passes); ++i)
        pass (i, std::true_type {});
    for (; i < numUnits; ++i)
        pass (i, std::false_type {});
    for (; i < passes; ++i)
        pass (i, std::true_type {});
}

template <bool wide, typename... Runs>
[[gnu::always_inline]] inline void stereoLoop (float* left, float* right, int numSamples, Runs&... runs)
{
    auto frame = [left, right] (int n) { return Lanes<2> { left[n], right[n] }; };
    auto store = [left, right] (int n, Lanes<2> out)
    {
        left[n] = static_cast<float> (out[0]);
        right[n] = static_cast<float> (out[1]);
    };

    skewedLoop<wide, TwoFrames> (
        numSamples / 2, [frame] (int u) { return TwoFrames { frame (2 * u), frame (2 * u + 1) }; },
        [store] (int u, const TwoFrames& out)
        {
            store (2 * u, out.first);
            store (2 * u + 1, out.second);
        },
        std::make_index_sequence<(PartCount<Runs>::value + ...)> {}, runs...);

    if (numSamples % 2 != 0)
    {
        Lanes<2> last = frame (numSamples - 1);
        ((last = stepAllParts (runs, last)), ...);
        store (numSamples - 1, last);
    }
    (runs.finish(), ...);
}

/** stereoLoop compiled with AVX, the runs inlined into it. */
template <typename... Runs>
TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((flatten)) void wideStereoLoop (float* left, float* right, int numSamples, Runs... runs)
{
    stereoLoop<true> (left, right, numSamples, runs...);
}

/** stereoLoop compiled with AVX-512VL (see InstructionSet::avx512vl), the runs inlined into it. */
template <typename... Runs>
TRAKVEL_AVX512VL_TARGET __attribute__ ((flatten)) void avx512StereoLoop (float* left, float* right, int numSamples, Runs... runs)
{
    stereoLoop<true> (left, right, numSamples, runs...);
}

template <typename... Runs>
__attribute__ ((flatten)) void pairStereoLoop (float* left, float* right, int numSamples, Runs... runs)
{
    stereoLoop<false> (left, right, numSamples, runs...);
}

template <typename Run>
constexpr int memorylessPartCount()
{
    int count = 0;
    for (int part = 0; part < PartCount<Run>::value; ++part)
        count += isMemorylessPart<Run> (part) ? 1 : 0;
    return count;
}

/** A mono block through the runs, a sample at a time; or, where at least half the parts have no
    memory, two samples at a time (TwoSamples), each part without memory taking them in one pair
    step. With fewer such parts, handing every other part its two samples one by one costs more
    than the pair steps save (see docs/performance.md). */
template <typename... Runs>
__attribute__ ((flatten)) void monoLoop (float* samples, int numSamples, Runs... runs)
{
    constexpr auto stages = std::make_index_sequence<(PartCount<Runs>::value + ...)> {};
    if constexpr (2 * (memorylessPartCount<Runs>() + ...) < (PartCount<Runs>::value + ...))
    {
        skewedLoop<false, double> (
            numSamples, [samples] (int n) { return static_cast<double> (samples[n]); },
            [samples] (int n, double out) { samples[n] = static_cast<float> (out); }, stages, runs...);
    }
    else
    {
        skewedLoop<false, TwoSamples> (
            numSamples / 2, [samples] (int u) { return TwoSamples { Lanes<2> { samples[2 * u], samples[2 * u + 1] } }; },
            [samples] (int u, const TwoSamples& out)
            {
                samples[2 * u] = static_cast<float> (out.lanes[0]);
                samples[2 * u + 1] = static_cast<float> (out.lanes[1]);
            },
            stages, runs...);

        if (numSamples % 2 != 0)
        {
            double last = samples[numSamples - 1];
            ((last = stepAllParts (runs, last)), ...);
            samples[numSamples - 1] = static_cast<float> (last);
        }
    }
    (runs.finish(), ...);
}

/** One stereo frame through a tuple of runs, in order, as a function of the frame: what a loop
    that runs other work takes to run these stages beside it. Holds the runs by reference. */
template <typename... Runs>
auto frameThrough (std::tuple<Runs...>& runs)
{
    return [&runs] (Lanes<2> frame) __attribute__ ((always_inline))
    {
        std::apply ([&frame] (auto&... run) __attribute__ ((always_inline)) { ((frame = stepAllParts (run, frame)), ...); }, runs);
        return frame;
    };
}

/** Runs the stages in one loop on a mono block. */
template <typename... Stages>
void runMono (float* samples, int numSamples, Stages&... stages)
{
    if constexpr (sizeof...(Stages) > 0)
        monoLoop (samples, numSamples, stages.monoRun()...);
}

/** Runs the stages in one loop on a block (right null: mono). */
template <typename... Stages>
void run (float* left, float* right, int numSamples, Stages&... stages)
{
    if constexpr (sizeof...(Stages) == 0)
        return;
    else if (right == nullptr)
        runMono (left, numSamples, stages...);
    else if (const InstructionSet level = instructionSet(); level >= InstructionSet::avx512vl)
        avx512StereoLoop (left, right, numSamples, stages.stereoRun()...);
    else if (level >= InstructionSet::avx)
        wideStereoLoop (left, right, numSamples, stages.stereoRun()...);
    else
        pairStereoLoop (left, right, numSamples, stages.stereoRun()...);
}
} // namespace trakvel::together
