#pragma once

#include "OrvikaAlertComponent.h"

class TrakvelQx7215AudioProcessor;
class OrvikaTrakvelQX7215PresetMenu;

/** Asks "Are you sure you want to overwrite this preset?" for a target preset file; OK writes the
    processor's preset to it and makes it the active slot's preset, CANCEL writes nothing. */
class OrvikaTrakvelQX7215OverwriteComponent : public OrvikaAlertComponent
{
public:
    static inline const juce::String kQuestion { "Are you sure you want to overwrite this preset?" };

    /** The question followed by an empty line and the preset path in double quotes. */
    static juce::String overwriteMessage (const juce::String& relativePath);

    /** The processor, the preset menu and the panel that tells the user when a save fails are not
        owned and must outlive this panel. */
    OrvikaTrakvelQX7215OverwriteComponent (const juce::String& panelName, TrakvelQx7215AudioProcessor& processor,
                                           OrvikaTrakvelQX7215PresetMenu& presetMenu, OrvikaAlertComponent& failureAlert);
    ~OrvikaTrakvelQX7215OverwriteComponent() override;

    /** The full path of the file that OK overwrites. */
    void setTarget (const juce::String& path);
    juce::String getTarget() const { return target; }

    /** OK: writes the preset to the target, then hides. */
    void onFirstButton() override;

protected:
    /** Writes the preset to the target and makes it the active slot's preset, hides, and shows
        the failure alert when the write failed (the active preset then stays as it was). Answers
        whether the preset was written. */
    bool overwriteTarget();

private:
    TrakvelQx7215AudioProcessor& processor;
    OrvikaTrakvelQX7215PresetMenu& presetMenu;
    OrvikaAlertComponent& failureAlert;
    juce::String target;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelQX7215OverwriteComponent)
};
