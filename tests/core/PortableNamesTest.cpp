#include <gtest/gtest.h>

#include "core/PortableNames.h"

using namespace trakvel;

TEST (PortableNames, NamesWindowsCannotStoreAreFoundWithTheirReason)
{
    struct Case
    {
        juce::String name;
        NameFault fault;
    };

    const Case cases[] {
        { "Crunch", NameFault::none },
        { "Crunch.oqxp", NameFault::none },
        { "Lead 2 (live)", NameFault::none },
        { juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87 Lead"), NameFault::none },
        { ".hidden", NameFault::none },
        { "Lead..oqxp", NameFault::none },
        { " Lead", NameFault::none },
        { "", NameFault::empty },
        { "a<b", NameFault::reservedCharacter },
        { "a>b", NameFault::reservedCharacter },
        { "C:", NameFault::reservedCharacter },
        { "Lead.oqxp:stream", NameFault::reservedCharacter },
        { "say \"hi\"", NameFault::reservedCharacter },
        { "a/b", NameFault::reservedCharacter },
        { "a\\b", NameFault::reservedCharacter },
        { "a|b", NameFault::reservedCharacter },
        { "Why?", NameFault::reservedCharacter },
        { "*", NameFault::reservedCharacter },
        { "tab\there", NameFault::controlCharacter },
        { juce::String::charToString (0x1f) + "x", NameFault::controlCharacter },
        { "Lead.", NameFault::endsWithDotOrSpace },
        { "Lead ", NameFault::endsWithDotOrSpace },
        { ".", NameFault::endsWithDotOrSpace },
        { "..", NameFault::endsWithDotOrSpace },
        { "CON", NameFault::deviceName },
        { "con.oqxp", NameFault::deviceName },
        { "Nul.txt", NameFault::deviceName },
        { "nul.tar.gz", NameFault::deviceName },
        { "PRN", NameFault::deviceName },
        { "aux .oqxp", NameFault::deviceName },
        { "COM1", NameFault::deviceName },
        { "com9.oqxp", NameFault::deviceName },
        { "LPT1", NameFault::deviceName },
        { "Lpt9", NameFault::deviceName },
        { juce::String::fromUTF8 ("COM\xc2\xb9"), NameFault::deviceName },
        { juce::String::fromUTF8 ("lpt\xc2\xb3.oqxp"), NameFault::deviceName },
        { "CONIN$", NameFault::deviceName },
        { "conout$.oqxp", NameFault::deviceName },
        { "COM0", NameFault::none },
        { "COM10", NameFault::none },
        { "LPT", NameFault::none },
        { "CONSOLE", NameFault::none },
        { "Console.oqxp", NameFault::none },
        { "Aux Send", NameFault::none },
        { "my con.oqxp", NameFault::none },
        { "thesis.aux", NameFault::none },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (faultOfName (c.name), c.fault) << c.name;
        EXPECT_EQ (isStorableName (c.name), c.fault == NameFault::none) << c.name;
    }
}
