#include "PresetLoading.h"

#include <iostream>

#include "core/PatchText.h"

namespace trakvel::render
{
bool loadPresetFile (TrakvelQx7215AudioProcessor& processor, const juce::File& file)
{
    const auto name = "\"" + file.getFullPathName() + "\"";

    if (! file.existsAsFile())
    {
        std::cerr << "trakvel-render: cannot read the preset " << name << ": no such file" << std::endl;
        return false;
    }

    auto document = patch::readPresetFile (file);

    if (document == nullptr)
    {
        std::cerr << "trakvel-render: " << name << " is not a preset: it cannot be read as a preset document" << std::endl;
        return false;
    }

    const auto previousPath = processor.getActivePresetPath();
    processor.setActivePresetPath (file.getFullPathName());

    switch (processor.loadPresetXml (std::move (document)))
    {
        case patch::PresetLoadResult::loaded:
            std::cerr << "trakvel-render: preset " << name << " loaded" << std::endl;
            return true;
        case patch::PresetLoadResult::loadedFromNewerVersion:
            std::cerr << "trakvel-render: preset " << name << " loaded, but it was made by a newer version of Trakvel QX7215" << std::endl;
            return true;
        case patch::PresetLoadResult::otherProduct:
            std::cerr << "trakvel-render: " << name << " is a preset of another product" << std::endl;
            break;
        case patch::PresetLoadResult::notAPreset:
            std::cerr << "trakvel-render: " << name << " is not a preset" << std::endl;
            break;
    }

    processor.setActivePresetPath (previousPath);
    return false;
}
} // namespace trakvel::render
