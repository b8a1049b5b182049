/*
 * Reads three typefaces from a fixed system folder and hands out fonts of a requested height built
 * on them. Call load first and go on only if it returns an empty string, because the font getters
 * use the stored faces without checking them.
 */
#include "SkinFonts.h"

namespace skingen
{
namespace
{
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

juce::Typeface::Ptr loadFace (const char* fileName)
{
    juce::MemoryBlock data;

    if (! juce::File (juce::String (kFontFolder) + fileName).loadFileAsData (data) || data.isEmpty())
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font withHeight (const juce::Typeface::Ptr& face, float height)
{
    juce::Font font (face);
    font.setHeight (height);
    return font;
}
} // namespace

juce::String SkinFonts::load()
{
    struct Entry { juce::Typeface::Ptr* face; const char* file; };

    for (auto [face, file] : { Entry { &boldFace, "DejaVuSans-Bold.ttf" },
                               Entry { &condensedBoldFace, "DejaVuSansCondensed-Bold.ttf" },
                               Entry { &regularFace, "DejaVuSans.ttf" } })
    {
        *face = loadFace (file);

        // Loading stops at the first face that is missing, empty or unusable and returns its full
        // path; the faces after it in the list are not attempted.
        if (*face == nullptr)
            return juce::String (kFontFolder) + file;
    }

    return {};
}

juce::Font SkinFonts::bold (float height) const { return withHeight (boldFace, height); }
juce::Font SkinFonts::condensedBold (float height) const { return withHeight (condensedBoldFace, height); }
juce::Font SkinFonts::regular (float height) const { return withHeight (regularFace, height); }
} // namespace skingen
