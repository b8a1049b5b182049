#pragma once

#include <functional>

#include <juce_core/juce_core.h>

// The search for a font with a glyph, on the framework alone: what a typeface's glyph numbers
// say about a character, and in which order the installed families are tried. SystemFonts uses
// it where there is no fontconfig (Windows); it is plain logic and runs on every platform.
namespace trakvel
{
/** True when the glyph numbers that a typeface gave for one character name a real glyph: there
    is at least one and none is 0 (the missing-glyph box of every TrueType font, which the
    framework's DirectWrite typeface gives for a character the font lacks) or 0xffff (what its GDI
    typeface gives instead). On Linux the framework gives the character code itself, even for a
    missing glyph, so there fontconfig answers instead. */
bool glyphsShowCharacter (const juce::Array<int>& glyphNumbers);

/** Whether a family has a glyph for a character. */
using FamilyCoverage = std::function<bool (const juce::String& family, juce::juce_wchar character)>;

/** The first installed family with a glyph for the character, trying first the families that
    Windows keeps for other scripts (Segoe UI, Segoe UI Symbol, Microsoft YaHei, Yu Gothic, Malgun
    Gothic, Nirmala UI and a few more, in that order) and then every other installed family in
    the order given; empty when none has the glyph. */
juce::String familyWithGlyph (juce::juce_wchar character, const juce::StringArray& installedFamilies, const FamilyCoverage& hasGlyph);
} // namespace trakvel
