#include <gtest/gtest.h>

#include <ostream>

#include "core/PresetPathReading.h"

namespace trakvel
{
static void PrintTo (const PresetPathReading& reading, std::ostream* out)
{
    const char* const kinds[] { "root", "belowRoot", "fullPath", "refused" };
    *out << kinds[(int) reading.kind] << " \"" << reading.path << "\"";
}
} // namespace trakvel

using namespace trakvel;

namespace
{
using Kind = PresetPathReading::Kind;

PresetPathReading below (const char* path) { return { Kind::belowRoot, juce::String::fromUTF8 (path) }; }
PresetPathReading full (const char* path) { return { Kind::fullPath, juce::String::fromUTF8 (path) }; }
const PresetPathReading refused { Kind::refused, {} };
} // namespace

// Both platforms' rules are proven on every platform; the platform a build runs on picks one of
// them (PresetLocationsTest resolves real files with it).
TEST (PresetPathReading, EachFormNamesWhatItsPlatformMakesOfIt)
{
    struct Case
    {
        const char* text;
        PresetPathReading windows;
        PresetPathReading posix;
    };

    const Case cases[] {
        { "", { Kind::root, {} }, { Kind::root, {} } },
        { "Init.oqxp", below ("Init.oqxp"), below ("Init.oqxp") },
        { "Rock/Crunch.oqxp", below ("Rock\\Crunch.oqxp"), below ("Rock/Crunch.oqxp") },
        { "Rock\\Crunch.oqxp", below ("Rock\\Crunch.oqxp"), below ("Rock/Crunch.oqxp") },
        { "Rock//Live\\\\Crunch.oqxp", below ("Rock\\Live\\Crunch.oqxp"), below ("Rock/Live/Crunch.oqxp") },
        { "Rock/", below ("Rock"), below ("Rock") },
        { "~Lead.oqxp", below ("~Lead.oqxp"), below ("~Lead.oqxp") },
        { "\xe4\xb8\xad/Lead.oqxp", below ("\xe4\xb8\xad\\Lead.oqxp"), below ("\xe4\xb8\xad/Lead.oqxp") },

        // Climbing out of the root, with either separator.
        { "..\\..\\Victim.oqxp", refused, refused },
        { "../Victim.oqxp", refused, refused },
        { "Rock/../../Victim.oqxp", refused, refused },
        { "./Init.oqxp", refused, refused },
        { "..", refused, refused },

        // Drives: a full path on Windows, a folder named "C:" below the root elsewhere.
        { "C:\\Presets\\Crunch.oqxp", full ("C:\\Presets\\Crunch.oqxp"), below ("C:/Presets/Crunch.oqxp") },
        { "c:/Presets/Crunch.oqxp", full ("c:\\Presets\\Crunch.oqxp"), below ("c:/Presets/Crunch.oqxp") },
        { "C:\\Presets\\..\\Crunch.oqxp", refused, refused },
        { "C:Crunch.oqxp", refused, below ("C:Crunch.oqxp") },
        { "C:", refused, below ("C:") },
        { "C:\\", refused, below ("C:") },
        { "1:\\Crunch.oqxp", refused, below ("1:/Crunch.oqxp") },

        // Starting with one separator: the current drive on Windows, a full path elsewhere.
        { "\\Crunch.oqxp", refused, full ("/Crunch.oqxp") },
        { "/srv/shared presets/Crunch.oqxp", refused, full ("/srv/shared presets/Crunch.oqxp") },
        { "/", refused, refused },

        // Servers and devices.
        { "\\\\server\\share\\Presets\\Crunch.oqxp", full ("\\\\server\\share\\Presets\\Crunch.oqxp"), full ("/server/share/Presets/Crunch.oqxp") },
        { "//server/share/Crunch.oqxp", full ("\\\\server\\share\\Crunch.oqxp"), full ("/server/share/Crunch.oqxp") },
        { "\\\\server\\share", refused, full ("/server/share") },
        { "\\\\server", refused, full ("/server") },
        { "\\\\?\\C:\\Presets\\Crunch.oqxp", refused, full ("/?/C:/Presets/Crunch.oqxp") },
        { "//?/C:/Crunch.oqxp", refused, full ("/?/C:/Crunch.oqxp") },
        { "\\\\?", refused, full ("/?") },
        { "\\\\.\\COM1", refused, refused },
        { "\\\\.\\PhysicalDrive0", refused, refused },

        // Names Windows cannot store open devices or streams there; elsewhere they are files.
        { "Sub\\CON", refused, below ("Sub/CON") },
        { "COM1.oqxp", refused, below ("COM1.oqxp") },
        { "Lead.oqxp:hidden", refused, below ("Lead.oqxp:hidden") },
        { "Lead./Crunch.oqxp", refused, below ("Lead./Crunch.oqxp") },
        { "C:\\Presets\\nul.oqxp", refused, below ("C:/Presets/nul.oqxp") },
        { "\\\\server\\aux\\Crunch.oqxp", refused, full ("/server/aux/Crunch.oqxp") },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (readPresetPath (text, PathRules::windows), c.windows) << c.text;
        EXPECT_EQ (readPresetPath (text, PathRules::posix), c.posix) << c.text;
    }
}
