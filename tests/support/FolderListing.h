#pragma once

#include <juce_core/juce_core.h>

namespace trakvel::test
{
/** Every file and folder below `folder`, at any depth, as paths relative to it, sorted; links
    are listed, not followed. */
inline juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        names.add (f.getRelativePathFrom (folder));
    names.sort (false);
    return names;
}
} // namespace trakvel::test
