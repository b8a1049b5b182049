#include <gtest/gtest.h>

#include <cstdlib>

#include "core/PresetLocations.h"
#include "core/PresetPathReading.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "support/TemporaryHome.h"

using namespace trakvel;
using trakvel::test::TemporaryHome;

namespace
{
/** Stops a test before it creates anything outside the temporary home. */
void requireInside (const juce::File& file, const TemporaryHome& home)
{
    ASSERT_TRUE (file.isAChildOf (home.home)) << file.getFullPathName();
}
} // namespace

TEST (PresetLocations, LocationsLieUnderTheUserDocumentsFolder)
{
    struct Case
    {
        const char* name;
        const char* userDirsLine; // nullptr: no ~/.config/user-dirs.dirs
        const char* folderToCreate;
        const char* documents;
    };

    const Case cases[] {
        { "no user folders file", nullptr, nullptr, "Documents" },
        { "documents folder named in user folders file", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "Dokumente", "Dokumente" },
        { "named folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Absent\"", nullptr, "Documents" },
    };

    for (const auto& c : cases)
    {
        const TemporaryHome home;

        if (c.userDirsLine != nullptr)
        {
            const auto userDirs = home.home.getChildFile (".config/user-dirs.dirs");
            ASSERT_TRUE (userDirs.create());
            ASSERT_TRUE (userDirs.replaceWithText (juce::String (c.userDirsLine) + "\n"));
        }
        if (c.folderToCreate != nullptr)
        {
            ASSERT_TRUE (home.home.getChildFile (c.folderToCreate).createDirectory());
        }

#if JUCE_WINDOWS
        // Windows names Documents from the registry (there the temporary home's), never from XDG's file.
        const auto documents = home.documents();
#else
        const auto documents = home.home.getChildFile (c.documents);
#endif
        EXPECT_EQ (getPresetRootFolder(), documents.getChildFile ("Orvika/Presets/TrakvelQX7215")) << c.name;
        EXPECT_EQ (getUserManualFile(), documents.getChildFile ("Orvika/User Manuals/TrakvelQX7215 Manual.pdf")) << c.name;
        EXPECT_EQ (getUserManualFile().getFileName(), "TrakvelQX7215 Manual.pdf") << c.name;
    }
}

TEST (PresetLocations, EnsuringTheRootCreatesTheNestedFoldersOnce)
{
    const TemporaryHome home;
    const auto root = getPresetRootFolder();
    requireInside (root, home);
    ASSERT_FALSE (home.documents().getChildFile ("Orvika").exists());

    ensurePresetRootFolder();
    EXPECT_TRUE (root.isDirectory());
    EXPECT_TRUE (home.documents().getChildFile ("Orvika/Presets").isDirectory());

    const auto preset = root.getChildFile ("Kept.oqxp");
    ASSERT_TRUE (preset.replaceWithText ("kept"));
    ensurePresetRootFolder();
    EXPECT_EQ (preset.loadFileAsString(), "kept");
    EXPECT_FALSE (root.getChildFile ("Init.oqxp").exists());
}

TEST (PresetLocations, EnsuringTheRootOverAFileOfThatNameLeavesTheFile)
{
    const TemporaryHome home;
    const auto root = getPresetRootFolder();
    requireInside (root, home);
    ASSERT_TRUE (root.create());

    ensurePresetRootFolder();
    EXPECT_TRUE (root.existsAsFile());
}

// Stored preset paths come from host projects, saved on either platform. Each row says what the
// path resolves to on Windows and on Linux: "@" and a path below the root, a full path, "=" for
// the root itself, or nothing for a path that names no file; the build's own platform is checked.
TEST (PresetLocations, StoredPresetPathsResolveByThisPlatformsRules)
{
    const TemporaryHome home;
    const auto root = getPresetRootFolder();

    struct Case
    {
        const char* path;
        const char* onWindows;
        const char* onLinux;
        const char* programName;
    };

    const Case cases[] {
        { "Init.oqxp", "@Init.oqxp", "@Init.oqxp", "Init" },
        { "Heavy/Wall of Sound.oqxp", "@Heavy\\Wall of Sound.oqxp", "@Heavy/Wall of Sound.oqxp", "Wall of Sound" },
        { "Lead\\Solos\\Screamer.oqxp", "@Lead\\Solos\\Screamer.oqxp", "@Lead/Solos/Screamer.oqxp", "Screamer" },
        { "~Tilde.oqxp", "@~Tilde.oqxp", "@~Tilde.oqxp", "~Tilde" },
        { "NoExtension", "@NoExtension", "@NoExtension", "NoExtension" },
        { "", "=", "=", "TrakvelQX7215" },
        { "/srv/shared presets/Crunch.oqxp", "", "/srv/shared presets/Crunch.oqxp", "Crunch" },
        { "C:\\Presets\\Crunch.oqxp", "C:\\Presets\\Crunch.oqxp", "@C:/Presets/Crunch.oqxp", "Crunch" },
        { "C:Crunch.oqxp", "", "@C:Crunch.oqxp", "C:Crunch" },
        { "\\\\server\\share\\Crunch.oqxp", "\\\\server\\share\\Crunch.oqxp", "/server/share/Crunch.oqxp", "Crunch" },
        { "\\\\?\\C:\\Crunch.oqxp", "", "/?/C:/Crunch.oqxp", "Crunch" },
        { "..\\..\\..\\.bashrc", "", "", ".bashrc" },
        { "Heavy/../../Victim.oqxp", "", "", "Victim" },
        { "Heavy\\con.oqxp", "", "@Heavy/con.oqxp", "con" },
    };

    for (const auto& c : cases)
    {
        const juce::String expected (thisPlatformsPathRules() == PathRules::windows ? c.onWindows : c.onLinux);
        const auto resolved = expected == "=" ? root
                              : expected.startsWith ("@") ? juce::File (root.getFullPathName() + juce::File::getSeparatorString() + expected.substring (1))
                              : expected.isEmpty() ? juce::File()
                                                   : juce::File (expected);

        EXPECT_EQ (resolvePresetPath (c.path), resolved) << c.path;
        EXPECT_EQ (resolvePresetPath (c.path, root), resolved) << c.path;
        EXPECT_EQ (programNameForPresetPath (c.path), c.programName) << c.path;
    }

    // Without a root folder only a full path names a file.
    EXPECT_EQ (resolvePresetPath ("Heavy/Wall.oqxp", juce::File()), juce::File());
    EXPECT_EQ (resolvePresetPath ("", juce::File()), juce::File());
}

TEST (PresetLocations, ChosenFilesBecomePathsRelativeToTheRoot)
{
    const TemporaryHome home;
    const auto root = getPresetRootFolder();
#if JUCE_WINDOWS
    const juce::String elsewhere = "D:\\Elsewhere.oqxp";
#else
    const juce::String elsewhere = "/srv/Elsewhere.oqxp";
#endif

    struct Case
    {
        juce::File chosen;
        juce::String path;
    };

    const Case cases[] {
        { root.getChildFile ("Mine.oqxp"), "Mine.oqxp" },
        { root.getChildFile ("Live").getChildFile ("Set 1.oqxp"), "Live" + juce::File::getSeparatorString() + "Set 1.oqxp" },
        { juce::File (elsewhere), elsewhere },
        { root.getSiblingFile ("TrakvelQX7215 Old").getChildFile ("Old.oqxp"), root.getSiblingFile ("TrakvelQX7215 Old").getChildFile ("Old.oqxp").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (presetPathFor (c.chosen), c.path) << c.chosen.getFullPathName();
        EXPECT_EQ (resolvePresetPath (presetPathFor (c.chosen)), c.chosen) << c.chosen.getFullPathName();
    }
}

TEST (PresetLocations, OnlyExistingFilesNameAnExistingPreset)
{
    const TemporaryHome home;
    ensurePresetRootFolder();
    const auto root = getPresetRootFolder();
    requireInside (root, home);
    ASSERT_TRUE (root.getChildFile ("Heavy/Wall.oqxp").create());

    EXPECT_TRUE (namesExistingPreset ("Heavy/Wall.oqxp"));
    EXPECT_FALSE (namesExistingPreset ("Init.oqxp"));
    EXPECT_FALSE (namesExistingPreset ("Heavy"));
    EXPECT_FALSE (namesExistingPreset (""));
}

TEST (PresetLocations, ProgramNamesFollowTheActiveSlotsPresetPath)
{
    const TemporaryHome home;
    TrakvelQx7215AudioProcessor processor;

    for (int program = 0; program < processor.getNumPrograms(); ++program)
        EXPECT_EQ (processor.getProgramName (program), "Init") << program;

    processor.setCurrentProgram (4);
    processor.selectSlot (1);
    processor.setActivePresetPath ("Metal/Chug Machine.oqxp");
    EXPECT_EQ (processor.getProgramName (4), "Chug Machine");
    EXPECT_EQ (processor.getProgramName (0), "Init");

    processor.selectSlot (0);
    EXPECT_EQ (processor.getProgramName (4), "Init");
    EXPECT_EQ (processor.getProgramName (12), "");
    EXPECT_EQ (processor.getProgramName (-1), "");
}
