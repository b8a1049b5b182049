// Feeds arbitrary bytes to every reader of outside state: the project and current-program blocks
// that hosts hand back (as given, and behind a valid container header so that the document reader
// is reached), and the bytes of a preset file. After the loads the bank must hold only finite
// values, a valid current program and valid active slots; when the bytes were a document, the
// bank must also survive a save and reload.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <juce_events/juce_events.h>

#include "core/PatchText.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace
{
constexpr std::uint8_t kBlockMagic[] { 0x56, 0x43, 0x32, 0x21 };

std::vector<std::uint8_t> inHostBlock (const std::uint8_t* data, size_t size)
{
    const auto count = std::uint32_t (size);
    std::vector<std::uint8_t> block (std::begin (kBlockMagic), std::end (kBlockMagic));

    for (int shift = 0; shift < 32; shift += 8)
        block.push_back (std::uint8_t (count >> shift));

    block.insert (block.end(), data, data + size);
    block.push_back (0);
    return block;
}

void requireSoundBank (const trakvel::ProgramBank& bank)
{
    if (! trakvel::ProgramBank::isProgram (bank.getCurrentProgram()))
        std::abort();

    for (int program = 0; program < trakvel::ProgramBank::kNumPrograms; ++program)
    {
        if (! trakvel::ProgramBank::isSlot (bank.getActiveSlot (program)))
            std::abort();

        for (int slot = 0; slot < trakvel::ProgramBank::kNumSlots; ++slot)
            for (int i = 0; i < trakvel::kNumParameters; ++i)
                if (! std::isfinite (bank.getValue (program, slot, i)))
                    std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

// The framework stays initialised until the process ends: its shutdown at exit would run after
// the destruction of statics it still uses.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > size_t (trakvel::patch::kMaxPresetFileBytes))
        return 0;

    TrakvelQx7215AudioProcessor processor;
    const auto sizeInBytes = int (size);

    processor.setStateInformation (data, sizeInBytes);
    processor.setCurrentProgramStateInformation (data, sizeInBytes);

    const auto block = inHostBlock (data, size);
    processor.setStateInformation (block.data(), int (block.size()));
    processor.setCurrentProgramStateInformation (block.data(), int (block.size()));

    requireSoundBank (processor.getBank());

    auto preset = trakvel::patch::parseBytes (data, size);

    if (preset == nullptr)
        return 0;

    processor.presetDiffersFromLive (std::make_unique<juce::XmlElement> (*preset));
    processor.loadPresetXml (std::move (preset));
    requireSoundBank (processor.getBank());

    // The input was a document: whatever it loaded must save and load again.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    TrakvelQx7215AudioProcessor restored;
    restored.setStateInformation (saved.getData(), int (saved.getSize()));
    requireSoundBank (restored.getBank());

    processor.createPresetXml()->toString();
    return 0;
}
