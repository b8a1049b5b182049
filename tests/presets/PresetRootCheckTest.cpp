#include <gtest/gtest.h>

#include "core/PresetPathReading.h"
#include "presets/PresetRootCheck.h"
#include "support/TemporaryFolder.h"

using namespace trakvel;

namespace
{
const juce::String sep = juce::File::getSeparatorString();
const bool onWindows = thisPlatformsPathRules() == PathRules::windows;
} // namespace

// The preset root below a folder whose name is not ASCII: on Windows a path handed to the file
// system in the ANSI code page would lose it.
TEST (PresetRootCheck, WritesStayBelowTheRootByPathAndByCanonicalPath)
{
    const test::TemporaryFolder temporary;
    const auto user = temporary.folder.getChildFile (juce::String::fromUTF8 ("J\xc3\xbcrgen"));
    const auto root = user.getChildFile ("Presets");
    ASSERT_TRUE (root.getChildFile ("Sub").createDirectory());

    struct Case
    {
        const char* name;
        juce::File file;
        bool canonicallyInside;
        bool folderOrBelow;
    };

    const Case cases[] {
        { "a file in the root", root.getChildFile ("Lead.oqxp"), true, true },
        { "a file in a sub-folder", root.getChildFile ("Sub").getChildFile ("Lead.oqxp"), true, true },
        { "a sub-folder", root.getChildFile ("Sub"), true, true },
        { "the root", root, false, true },
        { "the folder above", user, false, false },
        { "climbing out", juce::File (root.getFullPathName() + sep + "Sub" + sep + ".." + sep + ".." + sep + "Lead.oqxp"), false, false },
        { "a sibling whose name starts like the root", user.getChildFile ("Presets Old").getChildFile ("Lead.oqxp"), false, false },
        { "the root's name in other case", user.getChildFile ("PRESETS").getChildFile ("Lead.oqxp"), onWindows, onWindows },
        { "no file", juce::File(), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (liesInsideFolderCanonically (c.file, root), c.canonicallyInside);
        EXPECT_EQ (isFolderOrBelow (c.file, root), c.folderOrBelow);
    }

    EXPECT_FALSE (liesInsideFolderCanonically (root.getChildFile ("Lead.oqxp"), juce::File()));
    EXPECT_TRUE (juce::String::fromUTF8 (canonicalPathOf (root).c_str()).endsWith (user.getFileName() + sep + "Presets"));
}
