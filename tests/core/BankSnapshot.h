#pragma once

#include <array>

#include "core/ProgramBank.h"

namespace trakvel::test
{
/** Everything a program bank holds, copied out for before/after comparisons. */
struct BankSnapshot
{
    int currentProgram = 0;
    std::array<int, ProgramBank::kNumPrograms> activeSlots {};
    std::array<std::array<juce::String, ProgramBank::kNumSlots>, ProgramBank::kNumPrograms> presetPaths {};
    std::array<std::array<std::array<float, kNumParameters>, ProgramBank::kNumSlots>, ProgramBank::kNumPrograms> values {};
    std::array<float, kNumParameters> live {};

    static BankSnapshot of (const ProgramBank& bank)
    {
        BankSnapshot s;
        s.currentProgram = bank.getCurrentProgram();

        for (int p = 0; p < ProgramBank::kNumPrograms; ++p)
        {
            s.activeSlots[size_t (p)] = bank.getActiveSlot (p);

            for (int slot = 0; slot < ProgramBank::kNumSlots; ++slot)
            {
                s.presetPaths[size_t (p)][size_t (slot)] = bank.getPresetPath (p, slot);

                for (int i = 0; i < kNumParameters; ++i)
                    s.values[size_t (p)][size_t (slot)][size_t (i)] = bank.getValue (p, slot, i);
            }
        }

        for (int i = 0; i < kNumParameters; ++i)
            s.live[size_t (i)] = bank.getLive (i);

        return s;
    }

    bool operator== (const BankSnapshot& other) const
    {
        return currentProgram == other.currentProgram && activeSlots == other.activeSlots && presetPaths == other.presetPaths
            && values == other.values && live == other.live;
    }
};
} // namespace trakvel::test
