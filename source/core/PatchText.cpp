#include "PatchText.h"

#include <algorithm>

#include <juce_audio_processors/juce_audio_processors.h>

namespace trakvel::patch
{
namespace
{
    constexpr juce::uint32 kBlockMagic = 0x21324356; // the bytes 56 43 32 21, "VC2!"
    constexpr int kBlockHeaderBytes = 8;

    void skipPast (const char*& p, char end)
    {
        while (*p != 0 && *p != end)
            ++p;
    }

    // The deepest element nesting of a document text, counted the way the framework's reader
    // descends: an opening tag goes one level down unless it closes itself, a closing tag comes
    // back up. Quoted attribute values are skipped. Comments, declarations and processing
    // instructions are skipped to their first '>', which can only count more levels than the
    // reader sees, never fewer.
    int deepestElementNesting (const char* text)
    {
        int depth = 0;
        int deepest = 0;

        for (auto* p = text; *p != 0; ++p)
        {
            if (*p != '<')
                continue;

            const auto next = p[1];

            if (next == '!' || next == '?')
            {
                skipPast (p, '>');
            }
            else if (next == '/')
            {
                --depth;
                skipPast (p, '>');
            }
            else
            {
                deepest = std::max (deepest, ++depth);
                char quote = 0;
                char previous = 0;

                for (++p; *p != 0; ++p)
                {
                    if (quote != 0)
                    {
                        if (*p == quote)
                            quote = 0;
                    }
                    else if (*p == '"' || *p == '\'')
                    {
                        quote = *p;
                    }
                    else if (*p == '>')
                    {
                        if (previous == '/')
                            --depth;
                        break;
                    }

                    previous = *p;
                }
            }

            if (*p == 0)
                break;
        }

        return deepest;
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE") || text.contains ("&#-"))
        return nullptr;

    if (deepestElementNesting (text.toRawUTF8()) > kMaxElementDepth)
        return nullptr;

    return juce::parseXML (text);
}

void writeToBlock (const juce::XmlElement& document, juce::MemoryBlock& block)
{
    juce::AudioProcessor::copyXmlToBinary (document, block);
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
