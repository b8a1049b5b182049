#pragma once

#include <array>
#include <atomic>

#include <juce_core/juce_core.h>

#include "Parameters.h"

namespace trakvel
{
/** Twelve programs, each with an active A/B slot and, per slot, a preset path and eight values,
    plus the live values that the audio path and the display texts read.

    Threads: values, live values, the current program and the active slots are atomics, because
    host automation writes values from the audio thread while the message thread reads and writes
    them. Preset paths are read and written on the message thread only. Fixed size, no allocation
    after construction. Program and slot indices outside their ranges are ignored on writes and
    read as the defaults. */
class ProgramBank
{
public:
    static constexpr int kNumPrograms = 12;
    static constexpr int kNumSlots = 2;
    static inline const juce::String kInitialPresetPath { "Init.oqxp" };

    ProgramBank();

    /** Back to the state of a fresh instance: program 0, slot A everywhere, "Init.oqxp", defaults. */
    void resetToInitialState();

    int getCurrentProgram() const noexcept { return currentProgram.load (std::memory_order_acquire); }
    void setCurrentProgram (int program) noexcept;

    int getActiveSlot (int program) const noexcept;
    void setActiveSlot (int program, int slot) noexcept;

    float getValue (int program, int slot, int index) const noexcept;
    void setValue (int program, int slot, int index, float value) noexcept;

    float getLive (int index) const noexcept;
    void setLive (int index, float value) noexcept;

    juce::String getPresetPath (int program, int slot) const;
    void setPresetPath (int program, int slot, const juce::String& path);

    /** Copies the eight values of one slot of a program to another; preset paths stay. */
    void copySlot (int program, int from, int to) noexcept;

    static constexpr bool isProgram (int program) { return program >= 0 && program < kNumPrograms; }
    static constexpr bool isSlot (int slot) { return slot >= 0 && slot < kNumSlots; }

private:
    struct Program
    {
        std::atomic<int> activeSlot { 0 };
        std::array<juce::String, kNumSlots> presetPaths;
        std::array<std::array<std::atomic<float>, kNumParameters>, kNumSlots> values;
    };

    std::atomic<int> currentProgram { 0 };
    std::array<Program, kNumPrograms> programs;
    std::array<std::atomic<float>, kNumParameters> live;
};
} // namespace trakvel
