/*
 * Stores the parameter values of each program and slot, and beside them one live set that nothing
 * here derives from the stored ones. Writing a stored value, choosing a program or switching a
 * slot leaves the live set as it was, so a caller that wants the two to agree writes both. Each
 * access checks its indices first: a bad write is dropped, and a bad read gets a fallback.
 */
#include "ProgramBank.h"

namespace trakvel
{
ProgramBank::ProgramBank() { resetToInitialState(); }

void ProgramBank::resetToInitialState()
{
    currentProgram.store (0, std::memory_order_release);

    for (auto& program : programs)
    {
        program.activeSlot.store (0, std::memory_order_release);

        for (int slot = 0; slot < kNumSlots; ++slot)
        {
            program.presetPaths[size_t (slot)] = kInitialPresetPath;

            for (int i = 0; i < kNumParameters; ++i)
                program.values[size_t (slot)][size_t (i)].store (kParameterInfos[size_t (i)].defaultValue, std::memory_order_relaxed);
        }
    }

    // The live set has to be filled by its own loop. Afterwards it equals the active slot of each
    // program, so selecting any program finds no value that differs.
    for (int i = 0; i < kNumParameters; ++i)
        live[size_t (i)].store (kParameterInfos[size_t (i)].defaultValue, std::memory_order_relaxed);
}

void ProgramBank::setCurrentProgram (int program) noexcept
{
    if (isProgram (program))
        currentProgram.store (program, std::memory_order_release);
}

int ProgramBank::getActiveSlot (int program) const noexcept
{
    return isProgram (program) ? programs[size_t (program)].activeSlot.load (std::memory_order_acquire) : 0;
}

void ProgramBank::setActiveSlot (int program, int slot) noexcept
{
    if (isProgram (program) && isSlot (slot))
        programs[size_t (program)].activeSlot.store (slot, std::memory_order_release);
}

float ProgramBank::getValue (int program, int slot, int index) const noexcept
{
    // Two fallbacks: with programs 0 to 11, getValue (12, 0, i) gives the default of parameter i,
    // while an unknown parameter index has no default and gives 0.
    if (! (isProgram (program) && isSlot (slot) && isParameterIndex (index)))
        return isParameterIndex (index) ? kParameterInfos[size_t (index)].defaultValue : 0.0f;

    return programs[size_t (program)].values[size_t (slot)][size_t (index)].load (std::memory_order_relaxed);
}

void ProgramBank::setValue (int program, int slot, int index, float value) noexcept
{
    if (isProgram (program) && isSlot (slot) && isParameterIndex (index))
        programs[size_t (program)].values[size_t (slot)][size_t (index)].store (value, std::memory_order_relaxed);
}

float ProgramBank::getLive (int index) const noexcept
{
    return isParameterIndex (index) ? live[size_t (index)].load (std::memory_order_relaxed) : 0.0f;
}

void ProgramBank::setLive (int index, float value) noexcept
{
    if (isParameterIndex (index))
        live[size_t (index)].store (value, std::memory_order_relaxed);
}

juce::String ProgramBank::getPresetPath (int program, int slot) const
{
    return isProgram (program) && isSlot (slot) ? programs[size_t (program)].presetPaths[size_t (slot)] : juce::String();
}

void ProgramBank::setPresetPath (int program, int slot, const juce::String& path)
{
    if (isProgram (program) && isSlot (slot))
        programs[size_t (program)].presetPaths[size_t (slot)] = path;
}

void ProgramBank::copySlot (int program, int from, int to) noexcept
{
    if (! (isProgram (program) && isSlot (from) && isSlot (to)))
        return;

    // Each value is atomic but the copy as a whole is not, so a concurrent reader can see some old
    // and some new values. Copying a slot onto itself changes nothing.
    for (int i = 0; i < kNumParameters; ++i)
        setValue (program, to, i, getValue (program, from, i));
}
} // namespace trakvel
