#include <gtest/gtest.h>

#include <string>

#include "core/PatchText.h"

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
