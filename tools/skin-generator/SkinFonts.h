#pragma once

#include <juce_graphics/juce_graphics.h>

namespace skingen
{
/** The typefaces every caption is set in: DejaVu from the Debian fonts packages, loaded from their
    files so the pictures come out the same on every machine that runs the generator. */
class SkinFonts
{
public:
    /** Loads the fonts; an empty result names the file that could not be read. */
    juce::String load();

    juce::Font bold (float height) const;
    juce::Font condensedBold (float height) const;
    juce::Font regular (float height) const;

private:
    juce::Typeface::Ptr boldFace, condensedBoldFace, regularFace;
};
} // namespace skingen
