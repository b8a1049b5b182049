#include "OrvikaTrakvelQX7215PresetMenu.h"

#include "core/PresetLocations.h"

OrvikaTrakvelQX7215PresetMenu::OrvikaTrakvelQX7215PresetMenu (const juce::String& panelName, trakvel::PresetFiles& presetFiles)
    : OrvikaOptionMenuTree (panelName), files (presetFiles)
{
    setRootFolder (files.getRootFolder().getFullPathName());
}

OrvikaTrakvelQX7215PresetMenu::~OrvikaTrakvelQX7215PresetMenu() = default;

void OrvikaTrakvelQX7215PresetMenu::setCurrentPreset (const juce::String& relativePath)
{
    OrvikaOptionMenuTree::setCurrentPreset (relativePath);
    modified = ! wasCurrentPresetFound();

    if (modified)
        setText (trakvel::presetNameOf (getCurrentPresetPath(), getRoot()) + "*", juce::dontSendNotification);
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

void OrvikaTrakvelQX7215PresetMenu::checkModified()
{
    if (getCurrentPresetPath().isNotEmpty() && files.differsFromLive (getCurrentPresetPath()))
        markModified();
}

juce::Result OrvikaTrakvelQX7215PresetMenu::savePreset (const juce::String& path)
{
    if (auto saved = files.save (path); saved.failed())
        return saved;

    setCurrentPreset (files.presetPathOf (path));
    return juce::Result::ok();
}
