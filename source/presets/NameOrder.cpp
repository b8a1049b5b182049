#include "NameOrder.h"

#include <string>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <locale.h>
 #include <wctype.h>
#elif JUCE_WINDOWS
 #include <windows.h>
#endif

namespace trakvel
{
namespace
{
bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

/** Lower case by the Unicode tables, whatever locale the host has set ("Ä" as "ä", "П" as "п").
    The C library's own lower-casing knows only ASCII on Windows; there the invariant locale's
    mapping, which follows the same tables and ignores the user's language, does it. */
juce::juce_wchar lowerCase (juce::juce_wchar c)
{
   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    static const locale_t unicode = newlocale (LC_CTYPE_MASK, "C.UTF-8", nullptr);

    if (unicode != nullptr)
        return (juce::juce_wchar) towlower_l ((wint_t) c, unicode);
   #elif JUCE_WINDOWS
    // One code point as UTF-16 (wchar_t is 16 bits wide there): one unit, or two for a surrogate pair.
    WCHAR units[2] {};
    juce::CharPointer_UTF16 (units).write (c);
    const int length = units[1] != 0 ? 2 : 1;
    WCHAR lower[2] {};

    if (::LCMapStringEx (LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, length, lower, length, nullptr, nullptr, 0) == length)
        return juce::CharPointer_UTF16 (lower).getAndAdvance();
   #endif

    return juce::CharacterFunctions::toLowerCase (c);
}

std::u32string lowerCaseCodePoints (const juce::String& name)
{
    std::u32string codePoints;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        codePoints.push_back ((char32_t) lowerCase (p.getAndAdvance()));

    return codePoints;
}

/** The run of digits starting at `i` without its leading zeros, as [start, end); `i` moves past it. */
std::pair<size_t, size_t> significantDigits (const std::u32string& s, size_t& i)
{
    while (i < s.size() && s[i] == '0')
        ++i;

    const auto start = i;

    while (i < s.size() && isDigit ((juce::juce_wchar) s[i]))
        ++i;

    return { start, i };
}
} // namespace

// Both names are read as a sequence of single characters and runs of digits. Runs compare by
// value (more significant digits means larger, then digit by digit); anything else by code point
// after lower-casing. A run sits where its digits sit among the code points, so the order is a
// plain lexicographic one and sorting with it is well defined.
int compareNames (const juce::String& a, const juce::String& b)
{
    const auto x = lowerCaseCodePoints (a);
    const auto y = lowerCaseCodePoints (b);
    size_t i = 0, j = 0;

    while (i < x.size() && j < y.size())
    {
        if (isDigit ((juce::juce_wchar) x[i]) && isDigit ((juce::juce_wchar) y[j]))
        {
            const auto [xStart, xEnd] = significantDigits (x, i);
            const auto [yStart, yEnd] = significantDigits (y, j);

            if (xEnd - xStart != yEnd - yStart)
                return xEnd - xStart < yEnd - yStart ? -1 : 1;

            if (const auto c = x.compare (xStart, xEnd - xStart, y, yStart, yEnd - yStart); c != 0)
                return c < 0 ? -1 : 1;

            continue;
        }

        if (x[i] != y[j])
            return x[i] < y[j] ? -1 : 1;

        ++i;
        ++j;
    }

    if (i < x.size())
        return 1;

    return j < y.size() ? -1 : 0;
}

bool comesBeforeByName (const juce::String& a, const juce::String& b)
{
    const auto byName = compareNames (a, b);
    return byName != 0 ? byName < 0 : a.compare (b) < 0;
}
} // namespace trakvel
