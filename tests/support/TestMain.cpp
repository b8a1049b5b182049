#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include <juce_events/juce_events.h>

#include "support/InstructionSets.h"

namespace
{
constexpr std::string_view kInstructionSetOption = "--instruction-set=";

/** Caps the processing code at one level for the whole run, before any test builds a processor
    (see tests/CMakeLists.txt); skips the run when the processor lacks the level. */
class InstructionSetCeiling final : public ::testing::Environment
{
public:
    explicit InstructionSetCeiling (trakvel::InstructionSet cappedAt) : level (cappedAt) {}

    void SetUp() override
    {
        if (level > trakvel::detectedInstructionSet())
            GTEST_SKIP() << "this processor has no " << trakvel::test::nameOf (level) << " (it has up to "
                         << trakvel::test::nameOf (trakvel::detectedInstructionSet()) << ")";
        ceiling = std::make_unique<trakvel::test::ScopedInstructionSetCeiling> (level);
    }

    void TearDown() override { ceiling.reset(); }

private:
    trakvel::InstructionSet level;
    std::unique_ptr<trakvel::test::ScopedInstructionSetCeiling> ceiling;
};
} // namespace

// Every test runs with the framework initialised, so timers, the message loop and graphics work
// without a display. --instruction-set=LEVEL (a name from support/InstructionSets.h) runs them
// with the processing code capped at that level.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (argument.substr (0, kInstructionSetOption.size()) != kInstructionSetOption)
            continue;
        const auto level = trakvel::test::instructionSetNamed (argument.substr (kInstructionSetOption.size()));
        if (! level)
        {
            std::fprintf (stderr, "unknown instruction set in %s; the levels are", argv[i]);
            for (const auto& named : trakvel::test::kInstructionSets)
                std::fprintf (stderr, " %s", named.name);
            std::fprintf (stderr, "\n");
            return 2;
        }
        ::testing::AddGlobalTestEnvironment (new InstructionSetCeiling (*level));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
