#pragma once

#include <memory>

#include "OrvikaFileBrowser.h"
#include "OrvikaTrakvelQX7215OverwriteComponent2.h"

class TrakvelQx7215AudioProcessor;
class OrvikaTrakvelQX7215PresetMenu;

/** The SAVE AS browser for presets. SAVE and "New Folder" work only inside the preset root folder;
    SAVE refuses a name that Windows cannot store, completes the name with ".oqxp", asks before
    overwriting an existing preset, writes the processor's preset and makes it the active slot's
    preset. */
class OrvikaTrakvelQX7215PresetBrowser : public OrvikaFileBrowser
{
public:
    static inline const juce::String kPresetExtension { ".oqxp" };

    /** The processor, the preset menu and the panel that tells the user when a save fails (here
        or after the overwrite question) are not owned and must outlive the browser. */
    OrvikaTrakvelQX7215PresetBrowser (const juce::String& panelName, const juce::File& initialLocation,
                                      const juce::String& wildcard, TrakvelQx7215AudioProcessor& processor,
                                      OrvikaTrakvelQX7215PresetMenu& presetMenu, OrvikaAlertComponent& failureAlert);
    ~OrvikaTrakvelQX7215PresetBrowser() override;

    /** SAVE: saves the chosen preset, then the host re-reads the program names. */
    void onAction() override;

    /** Writes the preset to the chosen file, or asks first when it exists. A typed name (or a
        folder typed with it) that Windows cannot store, and a failed write, keep the browser open
        and are told in the failure alert; nothing is written then. */
    void saveChosenPreset();

    /** SAVE and "New Folder" dimmed and disabled outside the preset root; inside it SAVE needs a
        file name that is not a folder. */
    void timerCallback() override;

    juce::FileBrowserComponent& getBrowser() noexcept { return *fileBrowser_; }

private:
    TrakvelQx7215AudioProcessor& processor;
    OrvikaTrakvelQX7215PresetMenu& presetMenu;
    OrvikaAlertComponent& failureAlert;
    std::unique_ptr<OrvikaTrakvelQX7215OverwriteComponent2> overwriteComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelQX7215PresetBrowser)
};
