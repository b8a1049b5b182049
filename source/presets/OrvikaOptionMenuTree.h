#pragma once

#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "GlyphFallbackLookAndFeel.h"

/** A label that is also a menu of the files in a folder tree: a press rebuilds the menu from disk
    (sub-folders as sub-menus above the files of the same folder, each group in name order: letters
    without regard to case, numbers by value) and pops it up; choosing an entry makes it current and
    tells the label's listeners. A folder with more entries than the screen holds scrolls.

    Entries get ids 1, 2, ... depth first, a folder's sub-folders (recursively) before its own
    files; the arrows step through them in that order with wrap-around. Paths are stored with the
    platform separator; a stored path written with the other separator is converted. */
class OrvikaOptionMenuTree : public juce::Label
{
public:
    explicit OrvikaOptionMenuTree (const juce::String& panelName);
    ~OrvikaOptionMenuTree() override;

    virtual void setRootFolder (const juce::String& path);

    /** Makes the preset at this path (relative to the root folder) current: rebuilds the menu and
        shows its name when it is in the tree. */
    virtual void setCurrentPreset (const juce::String& relativePath);

    /** Makes entry `id` current and shows its name (no listener is told); an id that is not an
        entry of the last rebuild changes nothing. */
    virtual void selectItem (int id);

    virtual void setRecursive (bool shouldRecurse);
    virtual void setWildcard (const juce::String& pattern);
    virtual juce::String getCurrentPresetPath() const;
    virtual int getCurrentItemId() const;
    virtual juce::String getItemFile (int index) const;
    virtual juce::String getItemName (int index) const;
    virtual int getNextItemId() const;

    /** Steps to the next entry of the last rebuild, from the last back to the first. */
    virtual void nextPreset();

    /** Steps to the previous entry of the last rebuild, from the first round to the last. */
    virtual void previousPreset();

    /** Rebuilds the menu and pops it up under the label; the choice arrives in `handleMenuChoice`. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** The label's own drawing, except that a name in a script its font lacks is drawn with the
        glyph fallback. */
    void paint (juce::Graphics& g) override;

    /** Carries out a choice from the popup menu (0 or less: dismissed, nothing changes). */
    virtual void handleMenuChoice (int chosenId);

    /** The menu that pops up: the root folder's menu of the last rebuild (empty before any). */
    juce::PopupMenu getRootMenu() const;

    /** How the menu pops up: under the label, in at most `kMaxMenuColumns` columns; a folder with
        more entries than fit on the screen scrolls instead of spreading over it. */
    juce::PopupMenu::Options menuOptions();

    static constexpr int kMaxMenuColumns = 1;

    juce::String getRootFolder() const { return rootFolderPath; }
    int getNumItems() const noexcept { return nextItemId - 1; }

protected:
    /** Reads the tree from disk into the menus and entries; answers whether the current preset
        was found (its entry is then ticked and current). */
    bool rebuild();

    /** An entry's path relative to the root folder. */
    juce::String relativePathOf (const juce::String& fullPath) const;

    /** True when `id` names an entry of the last rebuild that can be made current. */
    bool isSelectableItem (int id) const;

    /** Whether the last rebuild found the current preset in the tree. */
    bool wasCurrentPresetFound() const noexcept { return currentPresetFound; }

    juce::File getRoot() const;

private:
    enum class NameShown
    {
        whole,
        withoutExtension
    };

    static juce::Array<juce::File> sortedByName (juce::Array<juce::File> files, NameShown shown);

    /** Builds the menus of `folder` and its sub-folders. `openFolders` holds the canonical paths
        of the folders being built above it: a linked folder leading back to one of them is left
        out, so a link loop cannot recurse for ever. */
    void buildMenuOf (const juce::File& folder, bool& found, std::vector<std::string>& openFolders);

    GlyphFallbackMenuLookAndFeel menuLookAndFeel;
    juce::String rootFolderPath;
    juce::String wildcard { "*" };
    bool recursive = true;
    juce::String currentPresetPath;
    juce::String lastChosenPath;

    std::vector<juce::PopupMenu> menus;
    juce::StringArray itemPaths;
    juce::StringArray itemNames;
    int nextItemId = 1;
    int currentItemId = 0;
    bool currentPresetFound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaOptionMenuTree)
};
