#include "PatchText.h"

#include <algorithm>
#include <cstring>

namespace trakvel::patch
{
namespace
{
    constexpr juce::uint32 kBlockMagic = 0x21324356; // the bytes 56 43 32 21, "VC2!"
    constexpr int kBlockHeaderBytes = 8;

    // Advances p to the next `end` character; false when the text ends first.
    bool skipTo (const char*& p, char end)
    {
        while (*p != 0 && *p != end)
            ++p;

        return *p != 0;
    }

    // Tag names start with a letter, '_', ':' or a character beyond ASCII. The framework's reader
    // can loop for ever on a '<' that starts no name.
    bool startsName (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (static_cast<unsigned char> (c) & 0x80) != 0;
    }

    bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Name characters as the framework's reader takes them, restricted to ASCII.
    bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-'
            || c == '.';
    }

    // A start tag from its name (p) to its closing '>', written strictly: the name, then
    // attributes each preceded by blanks as name, '=' and a quoted value, then '>' or "/>". The
    // framework's reader stops inside a tag written any other way and can then loop for ever.
    // Answers the closing '>' and whether the tag closes itself, or null.
    const char* endOfStartTag (const char* p, bool& closesItself)
    {
        if ((static_cast<unsigned char> (*p) & 0x80) != 0)
            return nullptr;

        while (isNameChar (*p))
            ++p;

        for (;;)
        {
            const bool blankBefore = isBlank (*p);

            while (isBlank (*p))
                ++p;

            if (*p == '>')
                return p;

            if (*p == '/' && p[1] == '>')
            {
                closesItself = true;
                return p + 1;
            }

            if (! blankBefore || ! startsName (*p) || (static_cast<unsigned char> (*p) & 0x80) != 0)
                return nullptr;

            while (isNameChar (*p))
                ++p;

            while (isBlank (*p))
                ++p;

            if (*p++ != '=')
                return nullptr;

            while (isBlank (*p))
                ++p;

            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return nullptr;

            for (++p; *p != quote; ++p)
                if (*p == 0)
                    return nullptr;

            ++p;
        }
    }

    // The end marker of a comment or character data section starting at p, or null.
    const char* sectionEnd (const char* p)
    {
        if (std::strncmp (p, "<!--", 4) == 0)
            return "-->";

        if (std::strncmp (p, "<![CDATA[", 9) == 0)
            return "]]>";

        return nullptr;
    }

    // Checks the element structure of a document text before the framework reads it: every tag,
    // comment and declaration is closed by '>', every start tag is written strictly (above),
    // every tag name starts like a name, closing tags
    // balance the opening ones, and no element nests deeper than `kMaxElementDepth`. The
    // framework's reader accepts a text cut off inside a closing tag as if every open element
    // were closed there, and recurses once per level; this check turns both into a refusal.
    // Quoted attribute values, comments and character data sections are skipped whole;
    // declarations and processing instructions end at their first '>'.
    bool hasCompleteShallowStructure (const char* text)
    {
        int depth = 0;

        for (auto* p = text; *p != 0; ++p)
        {
            if (*p != '<')
                continue;

            const auto next = p[1];

            // The framework's reader loops for ever on a processing instruction followed by text
            // inside an element; such instructions belong before the document element only.
            if (next == '?' && depth > 0)
                return false;

            if (const auto* end = sectionEnd (p))
            {
                p = std::strstr (p, end);

                if (p == nullptr)
                    return false;

                p += std::strlen (end) - 1;
                continue;
            }

            if (next == '!' || next == '?')
            {
                if (! skipTo (p, '>'))
                    return false;

                continue;
            }

            if (next == '/')
            {
                if (! startsName (p[2]) || --depth < 0 || ! skipTo (p, '>'))
                    return false;

                continue;
            }

            if (! startsName (next) || ++depth > kMaxElementDepth)
                return false;

            bool closesItself = false;
            p = endOfStartTag (p + 1, closesItself);

            if (p == nullptr)
                return false;

            if (closesItself)
                --depth;
        }

        return depth == 0;
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // The framework's text iteration trusts the encoding: a broken sequence can step over the
    // terminating zero. Only valid UTF-8 is read any further.
    const auto* utf8 = text.toRawUTF8();

    if (! juce::CharPointer_UTF8::isValidString (utf8, int (std::strlen (utf8))))
        return nullptr;

    if (text.containsIgnoreCase ("<!DOCTYPE") || text.contains ("&#-"))
        return nullptr;

    if (! hasCompleteShallowStructure (utf8))
        return nullptr;

    return juce::parseXML (text);
}

void writeToBlock (const juce::XmlElement& document, juce::MemoryBlock& block)
{
    const auto text = document.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto count = juce::uint32 (text.getNumBytesAsUTF8());

    juce::MemoryOutputStream out (block, false);
    out.writeInt (int (kBlockMagic));
    out.writeInt (int (count));
    out.write (text.toRawUTF8(), count);
    out.writeByte (0);
}

std::unique_ptr<juce::XmlElement> readFromBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= kBlockHeaderBytes || juce::ByteOrder::littleEndianInt (data) != kBlockMagic)
        return nullptr;

    const auto count = int (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (count <= 0)
        return nullptr;

    const auto* text = static_cast<const char*> (data) + kBlockHeaderBytes;
    return parseText (juce::String::fromUTF8 (text, std::min (sizeInBytes - kBlockHeaderBytes, count)));
}

std::unique_ptr<juce::XmlElement> parseBytes (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0 || sizeInBytes > size_t (kMaxPresetFileBytes))
        return nullptr;

    return parseText (juce::String::fromUTF8 (static_cast<const char*> (data), int (sizeInBytes)));
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > kMaxPresetFileBytes)
        return nullptr;

    return parseText (file.loadFileAsString());
}

bool writePresetFile (const juce::XmlElement& document, const juce::File& file)
{
    return document.writeTo (file);
}
} // namespace trakvel::patch
