#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PatchText.h"
#include "support/FileSystemFaults.h"

using namespace trakvel;

namespace
{
juce::String nested (int depth, bool closed)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; closed && i < depth; ++i)
        text += "</a>";
    return juce::String (text);
}
} // namespace

TEST (PatchText, OnlyCompleteShallowDocumentsAreParsed)
{
    struct Case
    {
        const char* name;
        juce::String text;
        bool parses;
    };

    const Case cases[] {
        { "plain document", R"(<orvikaPatch version="1.0"><DeviceName>Trakvel QX7215</DeviceName></orvikaPatch>)", true },
        { "with declaration", R"(<?xml version="1.0" encoding="UTF-8"?>)" "\r\n\r\n<orvikaPatch/>", true },
        { "self-closing elements", R"(<orvikaPatch><Properties a="1"/><Properties/></orvikaPatch>)", true },
        { "markup inside quoted values", R"(<orvikaPatch><Channel presetPath="a>b/>c" other='"x"'/></orvikaPatch>)", true },
        { "references the writer uses", R"(<p a="&amp;&quot;&apos;&lt;&gt;&#10;&#x1F600;">&amp;&#169;</p>)", true },
        { "'<' inside a quoted value", R"(<p a="<x>"/>)", false },
        { "unknown named reference", "<p>&nbsp;</p>", false },
        { "reference left open", R"(<p a="&#x"/>)", false },
        { "ampersand alone", "<p>fish & chips</p>", false },
        { "attribute value without quotes", "<p a=1/>", false },
        { "quote straight after a tag name", R"(<o v=""><N"<?"></t><e""><n><e""""></V><V""></a><a""?>0<r""></e></l></r></s></h>)", false },
        { "non-ASCII tag name", juce::String::fromUTF8 ("<gr\xc3\xbcn/>", 9), false },
        { "comment holding tags", "<orvikaPatch><!-- <a> --></orvikaPatch>", true },
        { "comment holding '>' and a tag", "<orvikaPatch><!-- a > b <c> --></orvikaPatch>", true },
        { "character data holding tags", "<orvikaPatch><![CDATA[ <a> > <b> ]]></orvikaPatch>", true },
        { "unterminated character data", "<orvikaPatch><![CDATA[ <a> </orvikaPatch>", false },
        { "nesting at the limit", nested (patch::kMaxElementDepth, true), true },
        { "nesting beyond the limit", nested (patch::kMaxElementDepth + 1, true), false },
        { "very deep nesting", nested (100000, true), false },
        { "blanks around '=' and between attributes", "<orvikaPatch a = \"1\"\r\n  b='2' ><x c=\"3\"/></orvikaPatch>", true },
        { "quote straight after a tag name", R"(<orvikaPatch><Val.0" a="x"?><b/></Val.0></orvikaPatch>)", false },
        { "attribute without a value", R"(<orvikaPatch a><b/></orvikaPatch>)", false },
        { "value without quotes", R"(<orvikaPatch a=1></orvikaPatch>)", false },
        { "comment inside a tag", R"(<orvikaPatch <!-- x --> a="1"></orvikaPatch>)", false },
        { "cut inside a closing tag", R"(<orvikaPatch><DeviceName>Trakvel</DeviceName></orvik)", false },
        { "cut inside an opening tag", R"(<orvikaPatch><DeviceName a="1)", false },
        { "cut after an element", R"(<orvikaPatch><DeviceName>Trakvel</DeviceName>)", false },
        { "unterminated comment", "<orvikaPatch/><!-- ", false },
        { "closing tag without opening", "</orvikaPatch><orvikaPatch/>", false },
        { "document type with entities", R"(<!DOCTYPE p [<!ENTITY a "&a;&a;">]><p>&a;</p>)", false },
        { "document type in lower case", R"(<!doctype p><p/>)", false },
        { "negative character number", "<p>&#-2147483648;</p>", false },
        { "invalid UTF-8 in text", juce::String::fromUTF8 ("<p>ab\xff\xff\xff</p>", 12), false },
        { "invalid UTF-8 in a closing tag", juce::String::fromUTF8 ("<p>ab</p\xfe\xff>", 12), false },
        { "truncated UTF-8 sequence", juce::String::fromUTF8 ("<p>ab\xe6\x97</p>", 13), false },
        { "valid UTF-8", juce::String::fromUTF8 ("<p>Gr\xc3\xbcn</p>", 13), true },
        { "'<' that starts no name", R"(<??><r v=""><??>o<</></>)", false },
        { "closing tag without a name", "<p></></p>", false },
        { "space before a tag name", "< p></p>", false },
        { "processing instruction inside an element", R"(<r><??>o</r>)", false },
        { "processing instruction before the document", "<?xml version=\"1.0\"?><?other?><r>o</r>", true },
        { "empty", "", false },
        { "plain text", "Trakvel QX7215", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patch::parseText (c.text) != nullptr, c.parses) << c.name;
}

TEST (PatchText, HostBlockHoldsMagicCountOneLineTextAndZero)
{
    juce::XmlElement document ("orvikaPatch");
    document.setAttribute ("version", "1.0");
    document.createNewChildElement ("DeviceName")->addTextElement ("Trakvel QX7215");

    juce::MemoryBlock block;
    patch::writeToBlock (document, block);

    const std::string text = R"(<orvikaPatch version="1.0"><DeviceName>Trakvel QX7215</DeviceName></orvikaPatch>)";
    std::string expected { '\x56', '\x43', '\x32', '\x21', char (text.size()), 0, 0, 0 };
    expected += text;
    expected += '\0';

    EXPECT_EQ (std::string (static_cast<const char*> (block.getData()), block.getSize()), expected);

    const auto read = patch::readFromBlock (block.getData(), int (block.getSize()));
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (read->isEquivalentTo (&document, false));
}

namespace
{
/** The names in a folder, sorted, hidden ones included. */
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

juce::XmlElement presetWithTone (const char* tone)
{
    juce::XmlElement document ("orvikaPatch");
    document.createNewChildElement ("Properties")->setAttribute ("tone", tone);
    return document;
}
} // namespace

TEST (PatchText, PresetWriteReplacesTheFileAndLeavesNoOtherFile)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto file = folder.getFile().getChildFile ("Deep/Lead.oqxp");

    ASSERT_TRUE (patch::writePresetFile (presetWithTone ("0.25"), file).wasOk());
    ASSERT_TRUE (patch::writePresetFile (presetWithTone ("0.75"), file).wasOk());

    EXPECT_EQ (namesIn (file.getParentDirectory()), juce::StringArray ("Lead.oqxp"));
    EXPECT_EQ (patch::readPresetFile (file)->getChildByName ("Properties")->getStringAttribute ("tone"), "0.75");
    folder.getFile().deleteRecursively();
}

// Root ignores file permissions, so the failures come from the file system itself.
TEST (PatchText, AFailedPresetWriteGivesTheReasonAndKeepsTheOldFile)
{
    const juce::TemporaryFile scratch;
    const auto folder = scratch.getFile();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Blocker").replaceWithText ("a file, not a folder"));

    struct Case
    {
        const char* name;
        juce::File target;
        const char* reason;
    };

    const Case cases[] {
        { "parent is a file", folder.getChildFile ("Blocker/Lead.oqxp"), "Not a directory" },
        { "name over the file system's limit", folder.getChildFile (juce::String::repeatedString ("x", 300) + ".oqxp"), "File name too long" },
        { "missing folder below a file", folder.getChildFile ("Blocker/Sub/Lead.oqxp"), "Not a directory" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = namesIn (folder);
        const auto result = patch::writePresetFile (presetWithTone ("0.5"), c.target);
        EXPECT_TRUE (result.failed());
#if JUCE_WINDOWS
        // Windows words its reasons itself, and Wine translates some on the way (the long name
        // comes back as an input/output error there): a reason is given, in whatever words.
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
#else
        EXPECT_EQ (result.getErrorMessage(), c.reason);
#endif
        EXPECT_EQ (namesIn (folder), before);
        EXPECT_EQ (folder.getChildFile ("Blocker").loadFileAsString(), "a file, not a folder");
    }

    folder.deleteRecursively();
}

TEST (PatchText, PresetWritesOnAReadOnlyOrFullDiskFailAndKeepTheOldFile)
{
    struct Case
    {
        const char* name;
        const char* reason;
        bool readOnly;
    };

    const Case cases[] {
        { "read-only file system", "Read-only file system", true },
        { "disk full", "No space left on device", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::TemporaryFile scratch;
        const auto folder = scratch.getFile();
        ASSERT_TRUE (folder.createDirectory());
        const auto file = folder.getChildFile ("Lead.oqxp");

        std::unique_ptr<test::ReadOnlyMount> readOnly;
        std::unique_ptr<test::FullDiskMount> full;

        if (c.readOnly)
        {
            ASSERT_TRUE (patch::writePresetFile (presetWithTone ("0.25"), file).wasOk());
            readOnly = std::make_unique<test::ReadOnlyMount> (folder);
        }
        else
        {
            full = std::make_unique<test::FullDiskMount> (folder);
        }

        if ((readOnly != nullptr && ! readOnly->isActive()) || (full != nullptr && ! full->isActive()))
        {
            readOnly.reset();
            folder.deleteRecursively();
            GTEST_SKIP() << "this machine does not allow mounting";
        }

        const auto before = namesIn (folder);
        const auto oldText = file.loadFileAsString();
        const auto result = patch::writePresetFile (presetWithTone ("0.75"), file);
        EXPECT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), c.reason);
        EXPECT_EQ (namesIn (folder), before);
        EXPECT_EQ (file.loadFileAsString(), oldText);

        readOnly.reset();
        full.reset();
        folder.deleteRecursively();
    }
}
