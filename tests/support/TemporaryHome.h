#pragma once

#include <cstdlib>
#include <vector>

#include <juce_core/juce_core.h>

#include "TemporaryFolder.h"

namespace trakvel::test
{
/** Points the user's home at a fresh temporary folder of its own for the life of the object, so
    that the user-documents and application-data folders lie inside it and the real ones are never
    touched: HOME on Linux (the documents folder from ~/.config/user-dirs.dirs, else ~/Documents);
    on Windows USERPROFILE and APPDATA, from which the system derives <home>\Documents and
    <home>\AppData\Roaming. Tests running at the same time in other processes get other folders. */
class TemporaryHome
{
public:
    TemporaryHome()
        : home (createUniqueTemporaryFolder ("trakvel-home"))
    {
#if JUCE_WINDOWS
        home.getChildFile ("Documents").createDirectory();
        home.getChildFile ("AppData").getChildFile ("Roaming").createDirectory();
        point ("USERPROFILE", home.getFullPathName());
        point ("APPDATA", home.getChildFile ("AppData").getChildFile ("Roaming").getFullPathName());
#else
        point ("HOME", home.getFullPathName());
#endif
    }

    ~TemporaryHome()
    {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            setVariable (it->name, it->value);

        home.deleteRecursively();
    }

    const juce::File home;

private:
    struct Variable
    {
        juce::String name, value; // an empty value: the variable was not set
    };
    std::vector<Variable> previous;

    void point (const juce::String& name, const juce::String& value)
    {
        const char* before = std::getenv (name.toRawUTF8());
        previous.push_back ({ name, before != nullptr ? juce::String (before) : juce::String() });
        setVariable (name, value);
    }

    static void setVariable (const juce::String& name, const juce::String& value)
    {
#if JUCE_WINDOWS
        ::_putenv_s (name.toRawUTF8(), value.toRawUTF8()); // an empty value removes it
#else
        if (value.isNotEmpty())
            ::setenv (name.toRawUTF8(), value.toRawUTF8(), 1);
        else
            ::unsetenv (name.toRawUTF8());
#endif
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace trakvel::test
