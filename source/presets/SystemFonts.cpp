#include "SystemFonts.h"

#include <map>
#include <memory>
#include <utility>

#if JUCE_LINUX || JUCE_BSD
 #include <fontconfig/fontconfig.h>
#else
 #include "GlyphSearch.h"
#endif

namespace trakvel
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
struct PatternDeleter
{
    void operator() (FcPattern* p) const { FcPatternDestroy (p); }
};
struct CharSetDeleter
{
    void operator() (FcCharSet* c) const { FcCharSetDestroy (c); }
};
struct FontSetDeleter
{
    void operator() (FcFontSet* s) const { FcFontSetDestroy (s); }
};

using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

juce::String stringOf (FcPattern* pattern, const char* property)
{
    FcChar8* value = nullptr;
    return FcPatternGetString (pattern, property, 0, &value) == FcResultMatch ? juce::String::fromUTF8 ((const char*) value) : juce::String();
}

/** The character set of the font that fontconfig finds for this family and style; null when
    fontconfig knows no such family. */
CharSet charSetOf (const juce::String& family, const juce::String& style)
{
    Pattern pattern (FcPatternCreate());
    FcPatternAddString (pattern.get(), FC_FAMILY, (const FcChar8*) family.toRawUTF8());

    if (style.isNotEmpty())
        FcPatternAddString (pattern.get(), FC_STYLE, (const FcChar8*) style.toRawUTF8());

    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    const Pattern match (FcFontMatch (nullptr, pattern.get(), &result));
    FcCharSet* charSet = nullptr;

    if (match == nullptr || ! stringOf (match.get(), FC_FAMILY).equalsIgnoreCase (family)
        || FcPatternGetCharSet (match.get(), FC_CHARSET, 0, &charSet) != FcResultMatch)
        return nullptr;

    return CharSet (FcCharSetCopy (charSet));
}

/** The typeface of a font that fontconfig listed, or null when the framework cannot load it. */
juce::Typeface::Ptr loadTypeface (FcPattern* font)
{
    const auto family = stringOf (font, FC_FAMILY);
    const auto style = stringOf (font, FC_STYLE);

    if (juce::Font::findAllTypefaceNames().contains (family))
        if (auto typeface = juce::Font (family, style, 12.0f).getTypefacePtr(); typeface != nullptr && typeface->getName() == family)
            return typeface;

    // The framework lists only single-font files by name; a font collection's first font is
    // loaded from the file instead (kept by file, so a collection is read once).
    int index = 0;
    FcPatternGetInteger (font, FC_INDEX, 0, &index);
    const juce::File file (stringOf (font, FC_FILE));

    if (index != 0 || ! file.existsAsFile())
        return nullptr;

    static std::map<juce::String, juce::Typeface::Ptr> loadedFiles;

    if (const auto loaded = loadedFiles.find (file.getFullPathName()); loaded != loadedFiles.end())
        return loaded->second;

    juce::MemoryBlock data;
    auto typeface = file.loadFileAsData (data) ? juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()) : nullptr;
    return loadedFiles[file.getFullPathName()] = typeface;
}
} // namespace

bool fontHasGlyph (const juce::Font& font, juce::juce_wchar character)
{
    const auto typeface = font.getTypefacePtr();

    if (typeface == nullptr)
        return true;

    static std::map<std::pair<juce::String, juce::String>, CharSet> charSets;
    const auto key = std::make_pair (typeface->getName(), typeface->getStyle());
    auto known = charSets.find (key);

    if (known == charSets.end())
        known = charSets.emplace (key, charSetOf (key.first, key.second)).first;

    return known->second == nullptr || FcCharSetHasChar (known->second.get(), (FcChar32) character);
}

juce::Typeface::Ptr systemTypefaceWithGlyph (juce::juce_wchar character)
{
    const CharSet wanted (FcCharSetCreate());
    FcCharSetAddChar (wanted.get(), (FcChar32) character);

    Pattern pattern (FcPatternCreate());
    FcPatternAddString (pattern.get(), FC_FAMILY, (const FcChar8*) "sans-serif");
    FcPatternAddCharSet (pattern.get(), FC_CHARSET, wanted.get());
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts (FcFontSort (nullptr, pattern.get(), FcFalse, nullptr, &result));

    if (fonts == nullptr)
        return nullptr;

    for (int i = 0; i < fonts->nfont; ++i)
    {
        FcCharSet* charSet = nullptr;

        if (FcPatternGetCharSet (fonts->fonts[i], FC_CHARSET, 0, &charSet) != FcResultMatch
            || ! FcCharSetHasChar (charSet, (FcChar32) character))
            continue;

        if (auto typeface = loadTypeface (fonts->fonts[i]))
            return typeface;
    }

    return nullptr;
}
#else
namespace
{
bool typefaceHasGlyph (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return glyphsShowCharacter (glyphs);
}

/** The typeface of a family, made once for the process: a search asks every family, and the
    framework's own typeface cache holds only a few. */
juce::Typeface::Ptr typefaceOf (const juce::String& family)
{
    static std::map<juce::String, juce::Typeface::Ptr> typefaces;
    auto& typeface = typefaces[family];

    if (typeface == nullptr)
        typeface = juce::Font (family, 12.0f, juce::Font::plain).getTypefacePtr();

    return typeface;
}
} // namespace

bool fontHasGlyph (const juce::Font& font, juce::juce_wchar character)
{
    const auto typeface = font.getTypefacePtr();
    return typeface == nullptr || typefaceHasGlyph (*typeface, character);
}

juce::Typeface::Ptr systemTypefaceWithGlyph (juce::juce_wchar character)
{
    static const auto installedFamilies = juce::Font::findAllTypefaceNames();

    const auto family = familyWithGlyph (character, installedFamilies,
                                         [] (const juce::String& candidate, juce::juce_wchar c)
                                         {
                                             const auto typeface = typefaceOf (candidate);
                                             return typeface != nullptr && typefaceHasGlyph (*typeface, c);
                                         });

    return family.isEmpty() ? nullptr : typefaceOf (family);
}
#endif
} // namespace trakvel
