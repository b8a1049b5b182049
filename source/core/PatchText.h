#pragma once

#include <memory>

#include <juce_core/juce_core.h>

// Patch documents as text: the host's state block and preset files. Every reader accepts any
// bytes and answers an empty pointer for anything that is not a well-formed document.
namespace trakvel::patch
{
/** Parses document text. Empty unless the text is valid UTF-8 in the strict subset of XML that
    patch documents use: ASCII names, quoted attribute values without '<', only the five named
    references and character numbers, balanced closing tags, comments and character data,
    processing instructions only before the first element, no document type (the framework would
    expand its entities without a bound), and no element deeper than `kMaxElementDepth`. Anything
    else, a text cut off included, gives no document. */
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

inline constexpr int kMaxElementDepth = 32;

/** The host container: the bytes 56 43 32 21 ("VC2!"), a 32-bit little-endian count of text
    bytes, the document on one line without a declaration, and a zero byte. */
void writeToBlock (const juce::XmlElement& document, juce::MemoryBlock& block);

/** The document in a host block. Empty for 8 bytes or fewer, another magic number or a count of
    0 or less; otherwise the text read is the smaller of the count and the bytes after the first
    eight. */
std::unique_ptr<juce::XmlElement> readFromBlock (const void* data, int sizeInBytes);

/** A preset file's bytes as a document, read as the file would be: UTF-8, with or without a byte
    order mark (a UTF-16 byte order mark is honoured too). */
std::unique_ptr<juce::XmlElement> parseBytes (const void* data, size_t sizeInBytes);

/** Preset files above this size are not read: a preset is well under a kilobyte. */
inline constexpr juce::int64 kMaxPresetFileBytes = 1 << 20;

/** Reads a preset file; empty when it cannot be read, is too large or is not a document. */
std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);

/** Writes a preset file: UTF-8 with the XML declaration and the framework's indented layout
    (two spaces per level, attribute lines wrapped at 60 characters). Missing folders are created.
    The text goes to a temporary file in the same folder that is then renamed into place, so a
    failed write leaves the old file (or none) and no partial file. A file the user may not
    write is not replaced. A failure carries the system's reason ("Permission denied", "File name too long",
    "No space left on device", ...). */
juce::Result writePresetFile (const juce::XmlElement& document, const juce::File& file);
} // namespace trakvel::patch
