#include <gtest/gtest.h>

#include "core/UserFolders.h"
#include "support/TemporaryFolder.h"

using namespace trakvel;

// The framework answers no file for a user folder the system cannot name (on Windows when
// SHGetSpecialFolderPath fails); the names must then not land at the top of the drive.
TEST (UserFolders, NamesGoBelowANamedFolderAndNowhereWithoutOne)
{
    const test::TemporaryFolder temporary;
    const auto& documents = temporary.folder;

    struct Case
    {
        const char* name;
        juce::File folder;
        juce::File expected;
    };

    const Case cases[] {
        { "a named folder", documents, documents.getChildFile ("Orvika").getChildFile ("Presets").getChildFile ("TrakvelQX7215") },
        { "no folder", juce::File(), juce::File() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fileBelow (c.folder, { "Orvika", "Presets", "TrakvelQX7215" }), c.expected) << c.name;
}
