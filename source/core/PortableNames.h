#pragma once

#include <juce_core/juce_core.h>

// Names of files and folders that Windows can store. Preset folders move between machines, so a
// name the product creates must be one Windows accepts, whichever platform creates it.
namespace trakvel
{
/** What keeps Windows from storing a name as it is. */
enum class NameFault
{
    none,
    empty,
    reservedCharacter,  ///< one of < > : " / \ | ? *
    controlCharacter,   ///< U+0001 to U+001F
    endsWithDotOrSpace, ///< Windows drops them, so another name would be stored ("." and ".." too)
    deviceName          ///< CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 (and COM/LPT with a superscript
                        ///< 1, 2 or 3, CONIN$, CONOUT$) in any case, alone or before a dot ("con.oqxp",
                        ///< "Nul.txt") or spaces: Windows opens the device instead of a file
};

/** The first fault found in the name, checked in the order of the enum; `none` when Windows can
    store it. */
NameFault faultOfName (const juce::String& name);

inline bool isStorableName (const juce::String& name) { return faultOfName (name) == NameFault::none; }
} // namespace trakvel
