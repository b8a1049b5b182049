#pragma once

// Every build is x86-64 with GCC or Clang (MinGW GCC on Windows): the lane types use SSE2 and the
// compilers' vector extensions, and the wider levels are chosen with their target attributes.
#if ! (defined(__x86_64__) && defined(__GNUC__))
    #error "Trakvel builds for x86-64 with GCC or Clang only"
#endif

namespace trakvel
{
/** How far up the x86-64 vector extensions the processing code goes, each level including the
    ones below it. Every level gives the same bits; they differ only in which compiled code runs.
      sse2      stereo oversampled sections run their filter steps as two SSE2 pairs
      avx       ... as one four-lane step (up and down filter of both channels)
      avx512f   a stereo diode stage that runs the dry path's filters in its own loop runs the
                eight lanes of both sections' filters in one step
      avx512vl  the stages' one stereo loop while the clipping stage runs at the host rate (see
                StagesTogether.h) is compiled with AVX-512VL instead of AVX: 32 vector registers
                and AVX-512's encodings, with which the pedals' 1x loops ran faster
                (docs/performance.md) */
enum class InstructionSet
{
    sse2,
    avx,
    avx512f,
    avx512vl
};

/** The highest level the processor and the system support, found once per process (sse2 where
    the compiler cannot ask the processor). */
InstructionSet detectedInstructionSet();

/** The level the processing code uses: the detected one, capped by the ceiling.

    The ceiling is for tests, which run every level the machine has in one process; the product
    never sets it, so it runs the detected level. Contract: set it before building or preparing
    the processors that are to run on it. Each stage reads the level once at the start of a block
    (one relaxed atomic load), so a change made while audio runs takes effect at a later block
    boundary, and that is safe too: no state of one level outlives a block (every stereo block
    arranges the filter histories for itself, the eight-lane steps give a lent dry path's lanes
    back at its end, and a wide step's held output lives in the block's loop), which
    InstructionSetChange in tests/dsp/DiodeStageTest.cpp checks. */
InstructionSet instructionSet();

/** Caps instructionSet() at `ceiling` (the highest level, avx512vl, lifts the cap). Returns the
    previous ceiling, for restoring it. */
InstructionSet setInstructionSetCeiling (InstructionSet ceiling);

/** Marks a function compiled for the avx level, where the wide steps are one instruction per lane
    group, one compiled for avx512f, where eight lanes are, and one compiled for avx512vl.

    Only GCC builds compile for the levels (the product's builds, Linux and Windows). Clang rejects
    any call that passes four or eight lanes between a function compiled for a level and one
    compiled without it, even one it inlines; its builds (the sanitizer builds) compile every
    level's code for the base level instead, which gives the same bits, more slowly. */
#if ! defined(__clang__)
    #define TRAKVEL_LEVEL_TARGETS 1
    #define TRAKVEL_WIDE_STEPS_TARGET __attribute__ ((target ("avx")))
    #define TRAKVEL_EIGHT_LANE_TARGET __attribute__ ((target ("avx512f")))
    #define TRAKVEL_AVX512VL_TARGET __attribute__ ((target ("avx512f,avx512vl")))
#else
    #define TRAKVEL_LEVEL_TARGETS 0
    #define TRAKVEL_WIDE_STEPS_TARGET
    #define TRAKVEL_EIGHT_LANE_TARGET
    #define TRAKVEL_AVX512VL_TARGET
#endif
} // namespace trakvel
