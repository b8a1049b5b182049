#include "PresetRootCheck.h"

#include <algorithm>
#include <filesystem>

namespace trakvel
{
namespace
{
std::filesystem::path canonicalFilesystemPath (const juce::File& file)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical (std::filesystem::path (file.getFullPathName().toStdString()), error);
    return error ? std::filesystem::path() : path;
}
} // namespace

std::string canonicalPathOf (const juce::File& file) { return canonicalFilesystemPath (file).string(); }

bool liesInsideFolderCanonically (const juce::File& file, const juce::File& root)
{
    if (file == juce::File() || root == juce::File())
        return false;

    const auto filePath = canonicalFilesystemPath (file);
    const auto rootPath = canonicalFilesystemPath (root);

    if (filePath.empty() || rootPath.empty())
        return false;

    const auto fileParts = std::distance (filePath.begin(), filePath.end());
    const auto rootParts = std::distance (rootPath.begin(), rootPath.end());

    return fileParts > rootParts && std::equal (rootPath.begin(), rootPath.end(), filePath.begin());
}

bool isFolderOrBelow (const juce::File& file, const juce::File& root)
{
    return root != juce::File() && (file == root || file.isAChildOf (root));
}
} // namespace trakvel
