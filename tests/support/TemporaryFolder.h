#pragma once

#include <juce_core/juce_core.h>

namespace trakvel::test
{
/** A new empty folder in the system's temporary folder, deleted with all it holds at the end. */
struct TemporaryFolder
{
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("trakvel-test", {}, false);
};
} // namespace trakvel::test
