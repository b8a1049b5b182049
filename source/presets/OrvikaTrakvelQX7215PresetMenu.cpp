#include "OrvikaTrakvelQX7215PresetMenu.h"

#include "core/PatchText.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using trakvel::patch::PresetLoadResult;

OrvikaTrakvelQX7215PresetMenu::OrvikaTrakvelQX7215PresetMenu (const juce::String& panelName)
    : OrvikaOptionMenuTree (panelName)
{
}

OrvikaTrakvelQX7215PresetMenu::~OrvikaTrakvelQX7215PresetMenu() = default;

void OrvikaTrakvelQX7215PresetMenu::setCurrentPreset (const juce::String& relativePath)
{
    OrvikaOptionMenuTree::setCurrentPreset (relativePath);
    modified = ! wasCurrentPresetFound();

    if (modified)
        setText (getRoot().getChildFile (getCurrentPresetPath()).getFileNameWithoutExtension() + "*", juce::dontSendNotification);
}

void OrvikaTrakvelQX7215PresetMenu::selectItem (int id)
{
    if (! isSelectableItem (id))
        return;

    OrvikaOptionMenuTree::selectItem (id);
    modified = false;
}

void OrvikaTrakvelQX7215PresetMenu::handleMenuChoice (int chosenId)
{
    if (! isSelectableItem (chosenId))
        return;

    OrvikaOptionMenuTree::handleMenuChoice (chosenId);
    modified = false;
}

void OrvikaTrakvelQX7215PresetMenu::markModified()
{
    if (modified)
        return;

    setText (getText() + "*", juce::dontSendNotification);
    modified = true;
}

void OrvikaTrakvelQX7215PresetMenu::setModified (bool isModified) { modified = isModified; }

juce::File OrvikaTrakvelQX7215PresetMenu::fileForPath (const juce::String& path) const
{
    if (getRootFolder().isNotEmpty() && ! path.contains (getRootFolder()))
        return getRoot().getChildFile (withPlatformSeparators (path));

    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void OrvikaTrakvelQX7215PresetMenu::checkModified (TrakvelQx7215AudioProcessor* processor)
{
    if (processor == nullptr || getCurrentPresetPath().isEmpty())
        return;

    auto document = trakvel::patch::readPresetFile (getRoot().getChildFile (getCurrentPresetPath()));

    if (document != nullptr && processor->presetDiffersFromLive (std::move (document)))
        markModified();
}

PresetLoadResult OrvikaTrakvelQX7215PresetMenu::loadPreset (TrakvelQx7215AudioProcessor* processor, const juce::String& path)
{
    const auto file = fileForPath (path);

    if (processor == nullptr || file == juce::File())
        return PresetLoadResult::notAPreset;

    auto document = trakvel::patch::readPresetFile (file);

    if (document == nullptr)
        return PresetLoadResult::notAPreset;

    return processor->loadPresetXml (std::move (document));
}

juce::String OrvikaTrakvelQX7215PresetMenu::saveFailureMessage (const juce::String& fileName, const juce::String& reason)
{
    const auto plainReason = reason.substring (0, 1).toLowerCase() + reason.substring (1).trimCharactersAtEnd (".");
    return "The preset could not be saved as \"" + fileName + "\": " + plainReason + ".";
}

juce::Result OrvikaTrakvelQX7215PresetMenu::savePreset (TrakvelQx7215AudioProcessor* processor, const juce::String& path)
{
    const auto file = fileForPath (path);
    const auto newCurrentPath = getRootFolder().isNotEmpty() && ! path.contains (getRootFolder()) ? withPlatformSeparators (path)
                                                                                                   : relativePathOf (path);

    if (file == juce::File())
        return juce::Result::fail (saveFailureMessage (path, "The path names no file"));

    const auto document = processor != nullptr ? processor->createPresetXml() : nullptr;

    if (document == nullptr)
        return juce::Result::fail (saveFailureMessage (file.getFullPathName(), "There are no settings to save"));

    if (const auto written = trakvel::patch::writePresetFile (*document, file); written.failed())
        return juce::Result::fail (saveFailureMessage (file.getFullPathName(), written.getErrorMessage()));

    setCurrentPreset (newCurrentPath);
    return juce::Result::ok();
}
