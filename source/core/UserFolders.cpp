#include "UserFolders.h"

namespace trakvel
{
juce::File fileBelow (const juce::File& folder, std::initializer_list<const char*> names)
{
    if (folder == juce::File())
        return {};

    auto file = folder;

    for (const auto* name : names)
        file = file.getChildFile (name);

    return file;
}
} // namespace trakvel
