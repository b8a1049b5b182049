#include "PresetRootCheck.h"

#include <algorithm>
#include <filesystem>

namespace trakvel
{
namespace
{
// The framework's paths are Unicode; on Windows a path made from a narrow string would be read in
// the ANSI code page, so the path is made from UTF-8 and read back as UTF-8.
std::filesystem::path canonicalFilesystemPath (const juce::File& file)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
    return error ? std::filesystem::path() : path;
}

bool sameName (const std::filesystem::path& a, const std::filesystem::path& b)
{
    const auto nameA = juce::String (juce::CharPointer_UTF8 (a.u8string().c_str()));
    const auto nameB = juce::String (juce::CharPointer_UTF8 (b.u8string().c_str()));
    return juce::File::areFileNamesCaseSensitive() ? nameA == nameB : nameA.equalsIgnoreCase (nameB);
}
} // namespace

std::string canonicalPathOf (const juce::File& file) { return canonicalFilesystemPath (file).u8string(); }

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

    return fileParts > rootParts && std::equal (rootPath.begin(), rootPath.end(), filePath.begin(), sameName);
}

bool isFolderOrBelow (const juce::File& file, const juce::File& root)
{
    return root != juce::File() && (file == root || file.isAChildOf (root));
}
} // namespace trakvel
