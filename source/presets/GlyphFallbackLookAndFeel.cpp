#include "GlyphFallbackLookAndFeel.h"

#include <cmath>

#include "GlyphFallback.h"

using trakvel::GlyphFallback;

juce::Font GlyphFallbackMenuLookAndFeel::menuItemFont (int textAreaHeight)
{
    auto font = getPopupMenuFont();
    const auto maxFontHeight = (float) textAreaHeight / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    return font;
}

void GlyphFallbackMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String& shortcutKeyText,
                                                  const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The text area as the framework lays the entry out: inset, then the tick or icon column on
    // the left and the sub-menu arrow on the right.
    auto r = area.reduced (1);
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);
    const auto font = menuItemFont (r.getHeight());
    auto& fallback = GlyphFallback::system();

    if (isSeparator || ! fallback.isNeeded (text, font))
    {
        LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                           shortcutKeyText, icon, textColour);
        return;
    }

    LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, {},
                                       shortcutKeyText, icon, textColour);

    const auto iconColumn = font.getHeight();
    r.removeFromLeft (juce::roundToInt (iconColumn));

    if (icon != nullptr)
        r.removeFromLeft (juce::roundToInt (iconColumn * 0.5f));

    if (hasSubMenu)
        r.removeFromRight ((int) (0.6f * getPopupMenuFont().getAscent()));

    r.removeFromRight (3);

    const auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    g.setColour (isHighlighted && isActive ? findColour (juce::PopupMenu::highlightedTextColourId)
                                           : colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    fallback.drawLine (g, text, font, r.toFloat(), juce::Justification::centredLeft);
}

void GlyphFallbackMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                          int& idealWidth, int& idealHeight)
{
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);

    if (isSeparator)
        return;

    const auto font = menuItemFont (standardMenuItemHeight > 0 ? standardMenuItemHeight : (int) std::ceil (getPopupMenuFont().getHeight() * 1.3f));
    auto& fallback = GlyphFallback::system();

    if (fallback.isNeeded (text, font))
        idealWidth = (int) std::ceil (fallback.widthOf (text, font)) + idealHeight * 2;
}

void GlyphFallbackListLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                                                       const juce::String& filename, juce::Image* icon,
                                                   const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                                                   bool isDirectory, bool isItemSelected, int itemIndex,
                                                   juce::DirectoryContentsDisplayComponent& list)
{
    const juce::Font font ((float) height * 0.7f);
    auto& fallback = GlyphFallback::system();

    if (! fallback.isNeeded (filename, font))
    {
        LookAndFeel_V3::drawFileBrowserRow (g, width, height, file, filename, icon, fileSizeDescription, fileTimeDescription,
                                            isDirectory, isItemSelected, itemIndex, list);
        return;
    }

    // The framework draws the row without the name (icon, selection, size and date); the name
    // goes where it would have put it: after the 32-pixel icon column, in 0.7 of the row height.
    LookAndFeel_V3::drawFileBrowserRow (g, width, height, file, {}, icon, fileSizeDescription, fileTimeDescription,
                                        isDirectory, isItemSelected, itemIndex, list);

    constexpr int kIconColumnWidth = 32;
    const auto nameRight = width > 450 && ! isDirectory ? juce::roundToInt ((float) width * 0.7f) : width;
    const auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colourId = isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                         : juce::DirectoryContentsDisplayComponent::textColourId;
    g.setColour (listComponent != nullptr ? listComponent->findColour (colourId) : findColour (colourId));
    fallback.drawLine (g, filename, font, juce::Rectangle<int> (kIconColumnWidth, 0, nameRight - kIconColumnWidth, height).toFloat(),
                       juce::Justification::centredLeft);
}

void GlyphFallbackListLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (! GlyphFallback::system().drawLabel (g, label))
        LookAndFeel_V3::drawLabel (g, label);
}
