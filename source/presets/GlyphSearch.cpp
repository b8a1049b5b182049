#include "GlyphSearch.h"

#include <algorithm>

namespace trakvel
{
namespace
{
// Windows' own fonts, in this order: the interface font (Latin, Greek, Cyrillic, Arabic, Hebrew),
// symbols, Chinese (simplified, then traditional), Japanese, Korean, the Indic scripts, Thai, Lao
// and Khmer, Myanmar, African scripts, historic scripts, and Tahoma, which the framework names for
// its wide coverage.
const char* const kPreferredFamilies[] {
    "Segoe UI",      "Segoe UI Symbol", "Microsoft YaHei", "Microsoft JhengHei", "Yu Gothic",         "Malgun Gothic",
    "Nirmala UI",    "Leelawadee UI",   "Myanmar Text",    "Ebrima",             "Segoe UI Historic", "Tahoma",
};
} // namespace

bool glyphsShowCharacter (const juce::Array<int>& glyphNumbers)
{
    return ! glyphNumbers.isEmpty()
           && std::none_of (glyphNumbers.begin(), glyphNumbers.end(), [] (int glyph) { return glyph == 0 || glyph == 0xffff; });
}

juce::String familyWithGlyph (juce::juce_wchar character, const juce::StringArray& installedFamilies, const FamilyCoverage& hasGlyph)
{
    for (const auto* family : kPreferredFamilies)
        if (installedFamilies.contains (family) && hasGlyph (family, character))
            return family;

    const auto isPreferred = [] (const juce::String& family)
    {
        return std::any_of (std::begin (kPreferredFamilies), std::end (kPreferredFamilies),
                            [&family] (const char* preferred) { return family == preferred; });
    };

    for (const auto& family : installedFamilies)
        if (! isPreferred (family) && hasGlyph (family, character))
            return family;

    return {};
}
} // namespace trakvel
