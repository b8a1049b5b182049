#include "OrvikaTrakvelQX7215PresetBrowser.h"

#include <algorithm>

#include "OrvikaTrakvelQX7215PresetMenu.h"
#include "PanelModalState.h"
#include "PresetRootCheck.h"
#include "core/PortableNames.h"
#include "core/PresetLocations.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using namespace trakvel;

namespace
{
/** True when every name typed into the file-name box, as this platform splits it (the preset's
    name and any folders typed before it), is one Windows can store; the extension that the save
    completes is not part of the name. */
bool typedNamesAreStorable (const juce::File& chosenFile, const juce::File& shownFolder)
{
    const auto typed = chosenFile.getRelativePathFrom (shownFolder);
    juce::StringArray names;
    names.addTokens (typed.endsWith (OrvikaTrakvelQX7215PresetBrowser::kPresetExtension)
                         ? typed.dropLastCharacters (OrvikaTrakvelQX7215PresetBrowser::kPresetExtension.length())
                         : typed,
                     juce::File::getSeparatorString(), {});
    return ! names.isEmpty() && std::all_of (names.begin(), names.end(), [] (const juce::String& name) { return isStorableName (name); });
}
} // namespace

OrvikaTrakvelQX7215PresetBrowser::OrvikaTrakvelQX7215PresetBrowser (const juce::String& panelName, const juce::File& startFolder,
                                                                    const juce::String& pattern, TrakvelQx7215AudioProcessor& processorToSave,
                                                                    OrvikaTrakvelQX7215PresetMenu& menu, OrvikaAlertComponent& alert)
    : OrvikaFileBrowser (panelName, startFolder, pattern, BrowserType::saveFile, DialogTitle::saveAs, DialogButton::save),
      processor (processorToSave),
      presetMenu (menu),
      failureAlert (alert)
{
    overwriteComponent_ = std::make_unique<OrvikaTrakvelQX7215OverwriteComponent2> ("overwriteComponent_", processor, presetMenu, failureAlert);
    overwriteComponent_->setReopenParent (true);
    addChildComponent (*overwriteComponent_);
}

OrvikaTrakvelQX7215PresetBrowser::~OrvikaTrakvelQX7215PresetBrowser() = default;

void OrvikaTrakvelQX7215PresetBrowser::onAction()
{
    saveChosenPreset();
    processor.updateHostDisplay();
}

void OrvikaTrakvelQX7215PresetBrowser::saveChosenPreset()
{
    const auto root = getPresetRootFolder();
    const auto chosenFile = getChosenFile();
    auto chosen = chosenFile.getFullPathName();

    if (! isFolderOrBelow (chosenFile, root) || chosen.isEmpty() || chosenFile == fileBrowser_->getRoot())
        return;

    if (! typedNamesAreStorable (chosenFile, fileBrowser_->getRoot()))
    {
        failureAlert.setMessage (OrvikaNewFolderComponent::kUnstorableNameMessage);
        failureAlert.show (1, DialogIcon::warning);
        return;
    }

    if (! chosen.endsWith (kPresetExtension))
        chosen += kPresetExtension;

    const auto rootPath = root.getFullPathName();

    if (juce::File (chosen).existsAsFile())
    {
        overwriteComponent_->setBounds (getLocalBounds());
        overwriteComponent_->setTarget (chosen);
        overwriteComponent_->setMessage (OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage (
            chosen.getLastCharacters (chosen.length() - rootPath.length() - 1)));
        overwriteComponent_->show (2, DialogIcon::warning);
        return;
    }

    if (const auto saved = presetMenu.savePreset (chosen); saved.failed())
    {
        // The browser stays open behind the alert, so another name or folder can be tried.
        failureAlert.showError (saved.getErrorMessage());
        return;
    }

    processor.setActivePresetPath (presetMenu.getCurrentPresetPath());
    fileBrowser_->refresh();
    hide();
}

void OrvikaTrakvelQX7215PresetBrowser::timerCallback()
{
    const auto chosen = getChosenFile();

    if (! isFolderOrBelow (chosen, getPresetRootFolder()))
    {
        setDialogButtonActive (*actionButton_, false);
        setDialogButtonActive (*newFolderButton_, false);
        return;
    }

    setDialogButtonActive (*actionButton_, ! chosen.isDirectory());
    setDialogButtonActive (*newFolderButton_, true);
}
