#pragma once

#include <juce_graphics/juce_graphics.h>

// The machine's fonts as fontconfig knows them (on Linux, where the framework has no glyph
// fallback of its own). Elsewhere the system draws missing glyphs from other fonts itself, so
// every font counts as covering every character. Message thread only.
namespace trakvel
{
/** True when the typeface that the font resolves to has a glyph for the character (also when
    fontconfig does not know the typeface: nothing better can be said then). */
bool fontHasGlyph (const juce::Font& font, juce::juce_wchar character);

/** A system typeface with a glyph for the character, preferring sans-serif ones; null when the
    machine has none. Loaded by family name where the framework lists the family, otherwise from
    the font file. */
juce::Typeface::Ptr systemTypefaceWithGlyph (juce::juce_wchar character);
} // namespace trakvel
