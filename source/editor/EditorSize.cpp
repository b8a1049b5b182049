#include "EditorSize.h"

#include <algorithm>

#include <juce_data_structures/juce_data_structures.h>

#include "core/UserFolders.h"

namespace trakvel
{
namespace
{
constexpr const char* kEditorSizeKey = "editorSizePercent";

juce::PropertiesFile::Options settingsFormat()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1; // written only by an explicit save
    return options;
}
} // namespace

bool isEditorSizePercent (int percent)
{
    return std::find (kEditorSizePercents.begin(), kEditorSizePercents.end(), percent) != kEditorSizePercents.end();
}

juce::File getEditorSettingsFile()
{
    return fileBelow (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory), { "Orvika", "TrakvelQX7215.settings" });
}

int loadEditorSizePercent()
{
    const auto file = getEditorSettingsFile();

    if (! file.existsAsFile())
        return kDefaultEditorSizePercent;

    const juce::PropertiesFile settings (file, settingsFormat());
    const auto stored = settings.getValue (kEditorSizeKey).trim();

    if (! stored.containsOnly ("0123456789") || stored.length() > 3)
        return kDefaultEditorSizePercent;

    const auto percent = stored.getIntValue();
    return isEditorSizePercent (percent) ? percent : kDefaultEditorSizePercent;
}

bool saveEditorSizePercent (int percent)
{
    if (! isEditorSizePercent (percent))
        return false;

    const auto file = getEditorSettingsFile();

    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::PropertiesFile settings (file, settingsFormat());
    settings.setValue (kEditorSizeKey, percent);
    return settings.save();
}

float fitEditorSizeToScreen (int percent, float hostScale, juce::Rectangle<int> skinSize, juce::Rectangle<int> screenArea)
{
    auto factor = (float) percent / 100.0f;

    if (! screenArea.isEmpty() && ! skinSize.isEmpty() && hostScale > 0.0f)
    {
        const auto widest = (float) screenArea.getWidth() / ((float) skinSize.getWidth() * hostScale);
        const auto tallest = (float) screenArea.getHeight() / ((float) skinSize.getHeight() * hostScale);
        factor = std::min ({ factor, widest, tallest });
    }

    return std::max (1.0f, factor);
}
} // namespace trakvel
