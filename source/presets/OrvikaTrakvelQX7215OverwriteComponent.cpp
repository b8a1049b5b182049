#include "OrvikaTrakvelQX7215OverwriteComponent.h"

#include "OrvikaTrakvelQX7215PresetMenu.h"
#include "core/TrakvelQx7215AudioProcessor.h"

juce::String OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage (const juce::String& relativePath)
{
    return kQuestion + "\n\n\"" + relativePath + "\"";
}

OrvikaTrakvelQX7215OverwriteComponent::OrvikaTrakvelQX7215OverwriteComponent (const juce::String& panelName,
                                                                              TrakvelQx7215AudioProcessor& processorToSave,
                                                                              OrvikaTrakvelQX7215PresetMenu& menu,
                                                                              OrvikaAlertComponent& alert)
    : OrvikaAlertComponent (panelName), processor (processorToSave), presetMenu (menu), failureAlert (alert)
{
}

OrvikaTrakvelQX7215OverwriteComponent::~OrvikaTrakvelQX7215OverwriteComponent() = default;

void OrvikaTrakvelQX7215OverwriteComponent::setTarget (const juce::String& path) { target = path; }

void OrvikaTrakvelQX7215OverwriteComponent::onFirstButton() { overwriteTarget(); }

bool OrvikaTrakvelQX7215OverwriteComponent::overwriteTarget()
{
    const auto saved = presetMenu.savePreset (target);

    if (saved.wasOk())
    {
        processor.setActivePresetPath (presetMenu.getCurrentPresetPath());
        processor.updateHostDisplay();
    }

    // Hidden first: the alert then takes the modal state from whichever panel gets it back.
    hide();

    if (saved.failed())
        failureAlert.showError (saved.getErrorMessage());

    return saved.wasOk();
}
