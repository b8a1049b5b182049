#include "PresetLocations.h"

#include "PresetPathReading.h"
#include "UserFolders.h"

namespace trakvel
{
namespace
{
    juce::File documentsFolder() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }
} // namespace

juce::File getPresetRootFolder() { return fileBelow (documentsFolder(), { "Orvika", "Presets", "TrakvelQX7215" }); }

void ensurePresetRootFolder()
{
    const auto root = getPresetRootFolder();

    if (! root.isDirectory())
        root.createDirectory();
}

juce::File getUserManualFile() { return fileBelow (documentsFolder(), { "Orvika", "User Manuals", "TrakvelQX7215 Manual.pdf" }); }

juce::File resolvePresetPath (const juce::String& presetPath, const juce::File& root)
{
    const auto reading = readPresetPath (presetPath, thisPlatformsPathRules());

    switch (reading.kind)
    {
        case PresetPathReading::Kind::root:
            return root;
        case PresetPathReading::Kind::belowRoot:
            // Joined as text: the framework's child-file rule would take a first name such as
            // "~Lead.oqxp" for a home folder on Linux.
            return root == juce::File() ? juce::File()
                                        : juce::File (juce::File::addTrailingSeparator (root.getFullPathName()) + reading.path);
        case PresetPathReading::Kind::fullPath:
            return juce::File (reading.path);
        case PresetPathReading::Kind::refused:
            break;
    }

    return {};
}

juce::File resolvePresetPath (const juce::String& presetPath) { return resolvePresetPath (presetPath, getPresetRootFolder()); }

bool namesExistingPreset (const juce::String& presetPath) { return resolvePresetPath (presetPath).existsAsFile(); }

juce::String presetPathFor (const juce::File& chosenFile)
{
    const auto rootPrefix = getPresetRootFolder().getFullPathName() + juce::File::getSeparatorString();
    const auto fullPath = chosenFile.getFullPathName();
    return fullPath.startsWith (rootPrefix) ? fullPath.substring (rootPrefix.length()) : fullPath;
}

juce::String presetNameOf (const juce::String& presetPath, const juce::File& root)
{
    if (presetPath.isEmpty())
        return root.getFileNameWithoutExtension();

    const auto name = presetPath.trimCharactersAtEnd ("/\\").fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    const auto dot = name.lastIndexOfChar ('.');
    return dot > 0 ? name.substring (0, dot) : name;
}

juce::String programNameForPresetPath (const juce::String& presetPath) { return presetNameOf (presetPath, getPresetRootFolder()); }
} // namespace trakvel
