#pragma once

#include <juce_graphics/juce_graphics.h>

// The machine's fonts, for characters that a font has no glyph for (the framework draws those as
// empty boxes). On Linux fontconfig knows them; elsewhere (Windows) the framework's typefaces are
// asked for their glyph numbers and its list of installed families is searched (GlyphSearch.h).
// Message thread only.
namespace trakvel
{
/** True when the typeface that the font resolves to has a glyph for the character (also when
    there is no typeface, or fontconfig does not know it: nothing better can be said then). */
bool fontHasGlyph (const juce::Font& font, juce::juce_wchar character);

/** A system typeface with a glyph for the character; null when the machine has none. With
    fontconfig: preferring sans-serif ones, loaded by family name where the framework lists the
    family, otherwise from the font file. Elsewhere: Windows' fonts for other scripts first, then
    every installed family; each family's typeface is made once and kept for the process. */
juce::Typeface::Ptr systemTypefaceWithGlyph (juce::juce_wchar character);
} // namespace trakvel
