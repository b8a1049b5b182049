#pragma once

#include "OrvikaOptionMenuTree.h"
#include "PresetFiles.h"

/** The preset name display of the editor's top bar: the preset menu of the preset folder tree and
    a trailing "*" while the live settings differ from the preset file. The files themselves are
    read and written by the preset-file service it is given. Message thread only. */
class OrvikaTrakvelQX7215PresetMenu : public OrvikaOptionMenuTree
{
public:
    /** Shows the tree below the service's root folder; the service must outlive the menu. */
    OrvikaTrakvelQX7215PresetMenu (const juce::String& panelName, trakvel::PresetFiles& presetFiles);
    ~OrvikaTrakvelQX7215PresetMenu() override;

    /** Rebuilds the menu; shows the preset's name when it is in the tree, otherwise the file name
        of the path with a trailing "*" (marked as modified). */
    void setCurrentPreset (const juce::String& relativePath) override;

    void selectItem (int id) override;
    void handleMenuChoice (int chosenId) override;

    /** Appends "*" to the shown name once. */
    virtual void markModified();

    /** Marks the name when the current preset file differs from the live values; a missing or
        unreadable file changes nothing. */
    virtual void checkModified();

    /** Writes the live preset to the file (relative to the root folder, or a full path) and makes
        it the current preset. A failed write changes nothing here (the current preset, the name
        shown and its "*" stay as they were) and answers the service's failure, whose message is
        the sentence to show the user. */
    virtual juce::Result savePreset (const juce::String& path);

    virtual void setModified (bool isModified);

    bool isModified() const noexcept { return modified; }

private:
    trakvel::PresetFiles& files;
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelQX7215PresetMenu)
};
