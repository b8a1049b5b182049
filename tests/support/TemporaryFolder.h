#pragma once

#include <cstdlib>
#include <stdexcept>

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #include <direct.h>
#endif

namespace trakvel::test
{
/** Creates a new, empty folder "<prefix>-XXXXXX" in the system's temporary folder, with a random
    suffix chosen and the folder created in one step by the system (mkdtemp; on Windows a mkdir
    that fails where the folder exists), so that tests running at the same time in other processes
    never get the same folder. Throws (the test fails) when no folder can be created. */
inline juce::File createUniqueTemporaryFolder (const juce::String& prefix)
{
#if JUCE_WINDOWS
    const auto temporary = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).paddedLeft ('0', 16).substring (0, 6);
        const auto candidate = temporary.getChildFile (prefix + "-" + suffix);

        if (::_wmkdir (candidate.getFullPathName().toWideCharPointer()) == 0)
            return candidate;
    }

    throw std::runtime_error ("no temporary folder could be created in " + temporary.getFullPathName().toStdString());
#else
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();

    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("no temporary folder could be created as " + pattern);

    return juce::File (juce::String (pattern));
#endif
}

/** A new empty folder of its own in the system's temporary folder, deleted with all it holds at
    the end. */
struct TemporaryFolder
{
    TemporaryFolder() = default;
    ~TemporaryFolder() { folder.deleteRecursively(); }
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const juce::File folder = createUniqueTemporaryFolder ("trakvel-test");
};
} // namespace trakvel::test
