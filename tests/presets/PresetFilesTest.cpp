#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "core/Parameters.h"
#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "presets/PresetFiles.h"
#include "support/FileSystemFaults.h"
#include "support/FolderListing.h"
#include "support/TemporaryHome.h"

using namespace trakvel;
using namespace trakvel::test;

namespace
{
const juce::String sep = juce::File::getSeparatorString();

/** The preset files of a processor below a preset root folder inside a temporary home. */
struct FilesRig
{
    FilesRig() { root.createDirectory(); }

    /** Writes the live preset with this tone value at a path below the root. */
    void writeWithTone (const juce::String& relativePath, float tone)
    {
        processor.setParameterNotifyingHost (kTone, tone);
        const auto file = root.getChildFile (relativePath);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (patch::writePresetFile (*processor.createPresetXml(), file));
    }

    TemporaryHome home;
    juce::File root = getPresetRootFolder();
    TrakvelQx7215AudioProcessor processor;
    PresetFiles files { processor, root };
};
} // namespace

TEST (PresetFiles, PathsAreRelativeToTheRootUnlessTheyContainIt)
{
    FilesRig rig;
    const auto crunch = rig.root.getChildFile ("Rock/Crunch.oqxp");
    const auto outside = rig.home.home.getChildFile ("Elsewhere/Bright.oqxp");

    struct Case { const char* name; juce::String path; juce::File file; juce::String presetPath; };
    const Case cases[] {
        { "relative", "Rock/Crunch.oqxp", crunch, "Rock" + sep + "Crunch.oqxp" },
        { "relative, other separator", "Rock\\Crunch.oqxp", crunch, "Rock" + sep + "Crunch.oqxp" },
        { "full, below the root", crunch.getFullPathName(), crunch, "Rock" + sep + "Crunch.oqxp" },
        { "full, outside the root", outside.getFullPathName(), outside, outside.getFullPathName() },
        { "empty", "", rig.root, "" },
        { "climbing out of the root", "..\\Elsewhere\\Bright.oqxp", juce::File(), ".." + sep + "Elsewhere" + sep + "Bright.oqxp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (rig.files.fileFor (c.path), c.file);
        EXPECT_EQ (rig.files.presetPathOf (c.path), c.presetPath);
    }

    // Without a root folder only a full path names a file.
    const PresetFiles rootless { rig.processor, juce::File() };
    EXPECT_EQ (rootless.fileFor ("Rock/Crunch.oqxp"), juce::File());
    EXPECT_EQ (rootless.fileFor (crunch.getFullPathName()), crunch);
}

TEST (PresetFiles, LoadReadsRelativeAndFullPathsAndReportsTheResult)
{
    FilesRig rig;
    rig.writeWithTone ("Dark.oqxp", 0.25f);
    rig.writeWithTone ("Sub/Mid.oqxp", 0.5f);
    const auto outside = rig.home.home.getChildFile ("Elsewhere/Bright.oqxp");
    rig.processor.setParameterNotifyingHost (kTone, 0.75f);
    ASSERT_TRUE (outside.create().wasOk());
    ASSERT_TRUE (patch::writePresetFile (*rig.processor.createPresetXml(), outside));
    ASSERT_TRUE (rig.root.getChildFile ("Broken.oqxp").replaceWithText ("<orvikaPatch"));

    struct Case { const char* name; juce::String path; patch::PresetLoadResult result; float tone; };
    const Case cases[] {
        { "relative", "Dark.oqxp", patch::PresetLoadResult::loaded, 0.25f },
        { "absolute, outside the root", outside.getFullPathName(), patch::PresetLoadResult::loaded, 0.75f },
        { "relative, in a sub-folder, other separator", "Sub\\Mid.oqxp", patch::PresetLoadResult::loaded, 0.5f },
        { "absolute, below the root", rig.root.getChildFile ("Dark.oqxp").getFullPathName(), patch::PresetLoadResult::loaded, 0.25f },
        { "missing", "Missing.oqxp", patch::PresetLoadResult::notAPreset, 0.25f },
        { "climbing out to an existing preset", outside.getRelativePathFrom (rig.root).replace ("/", "\\"), patch::PresetLoadResult::notAPreset, 0.25f },
        { "folder", "", patch::PresetLoadResult::notAPreset, 0.25f },
        { "not XML", "Broken.oqxp", patch::PresetLoadResult::notAPreset, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (rig.files.load (c.path), c.result);
        EXPECT_EQ (rig.processor.getParameter (kTone), c.tone);
    }
}

TEST (PresetFiles, SaveWritesTheLivePresetAndLeavesNoOtherFile)
{
    FilesRig rig;
    rig.processor.setParameterNotifyingHost (kLevel, 0.125f);

    // Names outside any one code page (Windows would lose them in a narrow path).
    const juce::String accents (juce::CharPointer_UTF8 ("Pr\xc3\xa9sets")), kanji (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac")),
        creme (juce::CharPointer_UTF8 ("Cr\xc3\xa8me.oqxp"));

    for (const auto& path : { juce::String ("New/Deep/Fuzz.oqxp"), rig.root.getChildFile ("Full.oqxp").getFullPathName(), accents + "/" + kanji + "/" + creme })
    {
        SCOPED_TRACE (path);
        EXPECT_TRUE (rig.files.save (path).wasOk());
        const auto file = rig.files.fileFor (path);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_FALSE (rig.processor.presetDiffersFromLive (patch::readPresetFile (file)));
    }

    EXPECT_EQ (filesBelow (rig.root), juce::StringArray ("Full.oqxp", "New", "New" + sep + "Deep", "New" + sep + "Deep" + sep + "Fuzz.oqxp", accents,
                                                         accents + sep + kanji, accents + sep + kanji + sep + creme));
}

TEST (PresetFiles, AFailedSaveLeavesTheFilesAndTheSettingsUntouched)
{
    struct Case
    {
        const char* name;
        juce::String path;
        const char* reason;
        bool readOnlyRoot;
    };

    const Case cases[] {
        { "parent is a file", "Blocker/B.oqxp", "not a directory", false },
        { "name over the file system's limit", juce::String::repeatedString ("x", 300) + ".oqxp", "file name too long", false },
        { "existing preset on a read-only disk", "Old.oqxp", "read-only file system", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FilesRig rig;
        rig.writeWithTone ("Old.oqxp", 0.25f);
        ASSERT_TRUE (rig.root.getChildFile ("Blocker").replaceWithText ("a file, not a folder"));
        rig.processor.setParameterNotifyingHost (kTone, 0.75f);
        rig.processor.setActivePresetPath ("Old.oqxp");

        std::unique_ptr<ReadOnlyMount> readOnly;
        if (c.readOnlyRoot && ! (readOnly = std::make_unique<ReadOnlyMount> (rig.root))->isActive())
        {
            std::cout << "skipped: this machine does not allow mounting\n";
            continue;
        }

        const auto namesBefore = filesBelow (rig.root);
        const auto oldText = rig.root.getChildFile ("Old.oqxp").loadFileAsString();
        const auto stateBefore = rig.processor.createStateXml()->toString();

        const auto result = rig.files.save (c.path);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (endsWithReason (result.getErrorMessage(), "The preset could not be saved as \"" + rig.files.fileFor (c.path).getFullPathName() + "\": ", c.reason))
            << result.getErrorMessage();
        EXPECT_EQ (filesBelow (rig.root), namesBefore);
        EXPECT_EQ (rig.root.getChildFile ("Old.oqxp").loadFileAsString(), oldText);
        EXPECT_EQ (rig.processor.createStateXml()->toString(), stateBefore);
    }
}

TEST (PresetFiles, ASaveToAPathThatNamesNoFileWritesNothing)
{
    FilesRig rig;
    PresetFiles rootless { rig.processor, juce::File() };

    const auto result = rootless.save ("Lead.oqxp");
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "The preset could not be saved as \"Lead.oqxp\": the path names no file.");
    EXPECT_EQ (filesBelow (rig.root), juce::StringArray());
}

TEST (PresetFiles, DiffersFromLiveOnlyWhenAReadablePresetHoldsOtherValues)
{
    FilesRig rig;
    rig.writeWithTone ("Same.oqxp", 0.5f);
    rig.writeWithTone ("Other.oqxp", 0.25f);
    rig.processor.setParameterNotifyingHost (kTone, 0.5f);
    ASSERT_TRUE (rig.root.getChildFile ("Broken.oqxp").replaceWithText ("<orvikaPatch"));

    struct Case { const char* name; juce::String path; bool differs; };
    const Case cases[] {
        { "the live values", "Same.oqxp", false },
        { "another tone", "Other.oqxp", true },
        { "another tone, full path", rig.root.getChildFile ("Other.oqxp").getFullPathName(), true },
        { "missing", "Missing.oqxp", false },
        { "not XML", "Broken.oqxp", false },
        { "folder", "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (rig.files.differsFromLive (c.path), c.differs);
    }

    EXPECT_EQ (rig.processor.getParameter (kTone), 0.5f) << "comparing loads nothing";
}
