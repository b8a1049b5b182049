#include "PresetLocations.h"

namespace trakvel
{
namespace
{
    juce::File documentsFolder() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }
} // namespace

juce::File getPresetRootFolder()
{
    return documentsFolder().getChildFile ("Orvika").getChildFile ("Presets").getChildFile ("TrakvelQX7215");
}

void ensurePresetRootFolder()
{
    const auto root = getPresetRootFolder();

    if (! root.isDirectory())
        root.createDirectory();
}

juce::File getUserManualFile()
{
    return documentsFolder().getChildFile ("Orvika").getChildFile ("User Manuals").getChildFile ("TrakvelQX7215 Manual.pdf");
}

juce::File resolvePresetPath (const juce::String& presetPath) { return getPresetRootFolder().getChildFile (presetPath); }

bool namesExistingPreset (const juce::String& presetPath) { return resolvePresetPath (presetPath).existsAsFile(); }

juce::String presetPathFor (const juce::File& chosenFile)
{
    const auto rootPrefix = getPresetRootFolder().getFullPathName() + juce::File::getSeparatorString();
    const auto fullPath = chosenFile.getFullPathName();
    return fullPath.startsWith (rootPrefix) ? fullPath.substring (rootPrefix.length()) : fullPath;
}

juce::String programNameForPresetPath (const juce::String& presetPath)
{
    return resolvePresetPath (presetPath).getFileNameWithoutExtension();
}
} // namespace trakvel
