#include "PresetFiles.h"

#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "core/TrakvelQx7215AudioProcessor.h"

namespace trakvel
{
juce::String withPlatformSeparators (const juce::String& path)
{
    const auto separator = juce::File::getSeparatorChar();
    return path.replaceCharacter ('/', separator).replaceCharacter ('\\', separator);
}

juce::String pathBelowRoot (const juce::String& rootPath, const juce::String& fullPath)
{
    return fullPath.replace (rootPath, juce::String()).substring (1);
}

PresetFiles::PresetFiles (TrakvelQx7215AudioProcessor& processorToUse, const juce::File& root)
    : processor (processorToUse), rootFolder (root)
{
}

bool PresetFiles::isRelative (const juce::String& path) const
{
    const auto rootPath = rootFolder.getFullPathName();
    return rootPath.isNotEmpty() && ! path.contains (rootPath);
}

juce::File PresetFiles::fileFor (const juce::String& path) const { return resolvePresetPath (path, rootFolder); }

juce::String PresetFiles::presetPathOf (const juce::String& path) const
{
    return isRelative (path) ? withPlatformSeparators (path) : pathBelowRoot (rootFolder.getFullPathName(), path);
}

std::unique_ptr<juce::XmlElement> PresetFiles::read (const juce::String& path) const
{
    const auto file = fileFor (path);
    return file != juce::File() ? patch::readPresetFile (file) : nullptr;
}

patch::PresetLoadResult PresetFiles::load (const juce::String& path)
{
    auto document = read (path);

    if (document == nullptr)
        return patch::PresetLoadResult::notAPreset;

    return processor.loadPresetXml (std::move (document));
}

juce::Result PresetFiles::save (const juce::String& path)
{
    const auto file = fileFor (path);

    if (file == juce::File())
        return juce::Result::fail (saveFailureMessage (path, "The path names no file"));

    const auto document = processor.createPresetXml();

    if (document == nullptr)
        return juce::Result::fail (saveFailureMessage (file.getFullPathName(), "There are no settings to save"));

    if (const auto written = patch::writePresetFile (*document, file); written.failed())
        return juce::Result::fail (saveFailureMessage (file.getFullPathName(), written.getErrorMessage()));

    return juce::Result::ok();
}

bool PresetFiles::differsFromLive (const juce::String& path) const
{
    auto document = read (path);
    return document != nullptr && processor.presetDiffersFromLive (std::move (document));
}

juce::String PresetFiles::saveFailureMessage (const juce::String& fileName, const juce::String& reason)
{
    const auto plainReason = reason.substring (0, 1).toLowerCase() + reason.substring (1).trimCharactersAtEnd (".");
    return "The preset could not be saved as \"" + fileName + "\": " + plainReason + ".";
}
} // namespace trakvel
