#pragma once

#include <cstdlib>

#include <juce_core/juce_core.h>

namespace trakvel::test
{
/** Points HOME at a fresh temporary folder for the life of the object, so that the user-documents
    folder (on Linux ~/.config/user-dirs.dirs, else ~/Documents) lies inside it and the real one is
    never touched. */
class TemporaryHome
{
public:
    TemporaryHome()
        : home (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trakvel-home", {}, false))
    {
        home.createDirectory();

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
