#include "PatchText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace trakvel::patch
{
namespace
{
    constexpr juce::uint32 kBlockMagic = 0x21324356; // the bytes 56 43 32 21, "VC2!"
    constexpr int kBlockHeaderBytes = 8;

    // The framework's XML reader is lenient: it carries on after most errors from wherever it
    // stopped, and some of those places make it loop for ever (a processing instruction followed
    // by text inside an element), read past the end of the text (a reference left open), accept
    // a text cut off inside a closing tag as if every open element were closed there, expand a
    // document type's entities without a bound, or recurse once per level without a bound. Texts are therefore checked first against the strict
    // subset of XML that patch documents use, and the reader only ever sees texts on which it
    // makes no error of that kind.

    bool isAsciiLetter (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool isDecimalDigit (char c) { return c >= '0' && c <= '9'; }
    bool isHexDigit (char c) { return isDecimalDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool startsName (char c) { return isAsciiLetter (c) || c == '_' || c == ':'; }
    bool continuesName (char c) { return startsName (c) || isDecimalDigit (c) || c == '-' || c == '.'; }

    void skipSpaces (const char*& p)
    {
        while (isSpace (*p))
            ++p;
    }

    bool skipName (const char*& p)
    {
        if (! startsName (*p))
            return false;

        while (continuesName (*p))
            ++p;

        return true;
    }

    // p at '&': one of the five named references or a decimal or hexadecimal character number,
    // closed by ';'. A negative number or any other reference fails.
    bool skipReference (const char*& p)
    {
        ++p;

        for (const auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = std::strlen (named);

            if (std::strncmp (p, named, length) == 0)
            {
                p += length;
                return true;
            }
        }

        if (*p++ != '#')
            return false;

        const bool hexadecimal = *p == 'x';
        if (hexadecimal)
            ++p;

        const auto* digits = p;
        while (hexadecimal ? isHexDigit (*p) : isDecimalDigit (*p))
            ++p;

        const auto count = p - digits;

        if (count == 0 || count > (hexadecimal ? 8 : 12) || *p != ';')
            return false;

        ++p;
        return true;
    }

    // p just after '<' and an element name: the attributes (name = quoted value) up to '>' or
    // "/>". Sets `closed` for an element without content.
    bool skipAttributes (const char*& p, bool& closed)
    {
        for (;;)
        {
            skipSpaces (p);

            if (*p == '>')
            {
                ++p;
                closed = false;
                return true;
            }

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                closed = true;
                return true;
            }

            if (! skipName (p))
                return false;

            skipSpaces (p);
            if (*p++ != '=')
                return false;

            skipSpaces (p);
            const auto quote = *p++;
            if (quote != '"' && quote != '\'')
                return false;

            while (*p != quote)
            {
                if (*p == 0 || *p == '<')
                    return false;

                if (*p == '&')
                {
                    if (! skipReference (p))
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            ++p;
        }
    }

    // p at '<': skips a comment, character data section or processing instruction whole. False
    // when p starts none of them or the text ends inside it.
    bool skipSection (const char*& p, bool instructionsAllowed)
    {
        struct Section
        {
            const char* start;
            const char* end;
        };

        for (const auto& section : { Section { "<!--", "-->" }, Section { "<![CDATA[", "]]>" }, Section { "<?", "?>" } })
        {
            if (std::strncmp (p, section.start, std::strlen (section.start)) != 0)
                continue;

            if (section.start[1] == '?' && ! instructionsAllowed)
                return false;

            const auto* end = std::strstr (p + std::strlen (section.start), section.end);
            if (end == nullptr)
                return false;

            p = end + std::strlen (section.end);
            return true;
        }

        return false;
    }

    // True when the text is one or more elements in the strict subset: ASCII names, quoted
    // attribute values, known references only, balanced closing tags, comments and character
    // data anywhere, processing instructions only before the first element, and no element
    // deeper than `kMaxElementDepth`.
    bool hasStrictStructure (const char* text)
    {
        int depth = 0;
        bool elementSeen = false;

        for (auto* p = text; *p != 0;)
        {
            if (*p == '&')
            {
                if (! skipReference (p))
                    return false;

                continue;
            }

            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (p[1] == '!' || p[1] == '?')
            {
                if (! skipSection (p, ! elementSeen))
                    return false;

                continue;
            }

            if (p[1] == '/')
            {
                p += 2;

                if (! skipName (p))
                    return false;

                skipSpaces (p);

                if (*p++ != '>' || --depth < 0)
                    return false;

                continue;
            }

            ++p;
            bool closed = false;

            if (! skipName (p) || ! skipAttributes (p, closed))
                return false;

            elementSeen = true;

            if (! closed && ++depth > kMaxElementDepth)
                return false;
        }

        return elementSeen && depth == 0;
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // The framework's text iteration trusts the encoding: a broken sequence can step over the
    // terminating zero. Only valid UTF-8 is read any further.
    const auto* utf8 = text.toRawUTF8();

    if (! juce::CharPointer_UTF8::isValidString (utf8, int (std::strlen (utf8))))
        return nullptr;

    if (! hasStrictStructure (utf8))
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

    return parseText (juce::String::createStringFromData (data, int (sizeInBytes)));
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > kMaxPresetFileBytes)
        return nullptr;

    return parseText (file.loadFileAsString());
}

namespace
{
/** The file's path for the standard library, from UTF-8 (a narrow string would be read in the
    system's code page on Windows, where names outside it would be lost). */
std::filesystem::path pathOf (const juce::File& file) { return std::filesystem::u8path (file.getFullPathName().toStdString()); }
} // namespace

juce::Result writePresetFile (const juce::XmlElement& document, const juce::File& file)
{
    if (file.existsAsFile() && ! file.hasWriteAccess())
    {
        // A file the user may not write is not replaced. Opening it (nothing is written) gives
        // the system's reason: permission denied, read-only file system.
        const juce::FileOutputStream probe (file);
        return probe.failedToOpen() ? probe.getStatus() : juce::Result::fail ("Permission denied");
    }

    const auto folder = file.getParentDirectory();
    std::error_code error;

    if (std::filesystem::create_directories (pathOf (folder), error); error)
        return juce::Result::fail (error.message());

    // A short hidden name, so that a name close to the file system's limit still leaves room.
    const auto temporary = folder.getChildFile (".preset-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");

    {
        juce::FileOutputStream out (temporary);

        if (! out.openedOk())
            return out.getStatus();

        document.writeTo (out);
        out.flush();

        if (const auto status = out.getStatus(); status.failed())
        {
            temporary.deleteFile();
            return status;
        }
    }

    std::filesystem::rename (pathOf (temporary), pathOf (file), error);

    if (error)
    {
        temporary.deleteFile();
        return juce::Result::fail (error.message());
    }

    return juce::Result::ok();
}
} // namespace trakvel::patch
