#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "dsp/lanes/InstructionSet.h"

namespace trakvel::test
{
struct NamedInstructionSet
{
    InstructionSet level;
    const char* name;
};

/** Every level, lowest first, by the names the tests' command line and test names use. */
inline constexpr std::array<NamedInstructionSet, 4> kInstructionSets { {
    { InstructionSet::sse2, "sse2" },
    { InstructionSet::avx, "avx" },
    { InstructionSet::avx512f, "avx512f" },
    { InstructionSet::avx512vl, "avx512vl" },
} };

inline const char* nameOf (InstructionSet level)
{
    for (const auto& named : kInstructionSets)
        if (named.level == level)
            return named.name;
    return "?";
}

inline std::optional<InstructionSet> instructionSetNamed (std::string_view name)
{
    for (const auto& named : kInstructionSets)
        if (name == named.name)
            return named.level;
    return std::nullopt;
}

/** The levels this processor can run, lowest first. */
inline std::vector<InstructionSet> runnableInstructionSets()
{
    std::vector<InstructionSet> levels;
    for (const auto& named : kInstructionSets)
        if (named.level <= detectedInstructionSet())
            levels.push_back (named.level);
    return levels;
}

/** Caps the processing code at `level` while it lives and then puts the previous ceiling back.
    Build or prepare the processors that are to run on the level inside its scope. */
class ScopedInstructionSetCeiling
{
public:
    explicit ScopedInstructionSetCeiling (InstructionSet level) : previous (setInstructionSetCeiling (level)) {}
    ~ScopedInstructionSetCeiling() { setInstructionSetCeiling (previous); }

    ScopedInstructionSetCeiling (const ScopedInstructionSetCeiling&) = delete;
    ScopedInstructionSetCeiling& operator= (const ScopedInstructionSetCeiling&) = delete;

private:
    InstructionSet previous;
};
} // namespace trakvel::test
