#pragma once

#include <cstdlib>

#include <juce_core/juce_core.h>

#include "TemporaryFolder.h"

namespace trakvel::test
{
/** Points HOME at a fresh temporary folder of its own for the life of the object, so that the
    user-documents folder (on Linux ~/.config/user-dirs.dirs, else ~/Documents) lies inside it and
    the real one is never touched. Tests running at the same time in other processes get other
    folders. */
class TemporaryHome
{
public:
    TemporaryHome()
        : home (createUniqueTemporaryFolder ("trakvel-home"))
    {
        if (const char* previous = std::getenv ("HOME"))
            previousHome = previous;

        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively();
    }

    const juce::File home;

private:
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace trakvel::test
