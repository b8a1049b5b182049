#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The looks that the preset menu and the save browser's file list have always had, with the
// glyph fallback for names in scripts that their font lacks. Names the font covers are drawn by
// the framework exactly as before.

/** The preset menu: the framework's default look (version 4). */
class GlyphFallbackMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    /** The font of a menu entry whose text area is this high (as the framework draws it). */
    juce::Font menuItemFont (int textAreaHeight);
};

/** The save browser's file list and folder box: the editor's look (version 3). */
class GlyphFallbackListLookAndFeel : public juce::LookAndFeel_V3
{
public:
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent& list) override;
};
