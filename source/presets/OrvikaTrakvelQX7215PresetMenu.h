#pragma once

#include <memory>

#include "OrvikaOptionMenuTree.h"
#include "core/PatchDocument.h"

class TrakvelQx7215AudioProcessor;

/** The preset name display of the editor's top bar: the preset menu of the preset folder tree, a
    trailing "*" while the live settings differ from the preset file, and the reading and writing
    of preset files for the editor and the save flow. Message thread only. */
class OrvikaTrakvelQX7215PresetMenu : public OrvikaOptionMenuTree
{
public:
    explicit OrvikaTrakvelQX7215PresetMenu (const juce::String& panelName);
    ~OrvikaTrakvelQX7215PresetMenu() override;

    /** Rebuilds the menu; shows the preset's name when it is in the tree, otherwise the file name
        of the path with a trailing "*" (marked as modified). */
    void setCurrentPreset (const juce::String& relativePath) override;

    void selectItem (int id) override;
    void handleMenuChoice (int chosenId) override;

    /** Appends "*" to the shown name once. */
    virtual void markModified();

    /** Marks the name when the current preset file differs from the live values of the processor;
        a missing or unreadable file changes nothing. */
    virtual void checkModified (TrakvelQx7215AudioProcessor* processor);

    /** Reads the preset file (a path relative to the root folder, or a full path) and hands it to
        the processor; answers the processor's result, or `notAPreset` when nothing was read. The
        name shown is not touched. */
    virtual trakvel::patch::PresetLoadResult loadPreset (TrakvelQx7215AudioProcessor* processor, const juce::String& path);

    /** Writes the processor's preset document to the file (relative to the root folder, or a full
        path), creating missing folders, and makes it the current preset. A failed write changes
        nothing here (the current preset, the name shown and its "*" stay as they were) and answers
        a failure whose message is the sentence to show the user. */
    virtual juce::Result savePreset (TrakvelQx7215AudioProcessor* processor, const juce::String& path);

    /** "The preset could not be saved as "<file name>": <reason>." (the reason lower-cased at
        its start). */
    static juce::String saveFailureMessage (const juce::String& fileName, const juce::String& reason);

    virtual void setModified (bool isModified);

    bool isModified() const noexcept { return modified; }

private:
    /** The file a path names: relative to the root folder unless it contains the root's path. */
    juce::File fileForPath (const juce::String& path) const;

    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelQX7215PresetMenu)
};
