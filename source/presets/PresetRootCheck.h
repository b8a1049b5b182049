#pragma once

#include <string>

#include <juce_core/juce_core.h>

// Where a preset may be written. A preset path can come from a host project, which is outside
// input, so a write is only allowed to files that really lie below the preset root folder.
namespace trakvel
{
/** The canonical path of a file ("." and ".." removed, links followed as far as they exist), in
    UTF-8; empty when it cannot be worked out. */
std::string canonicalPathOf (const juce::File& file);

/** True when `file` lies below `root` at any depth once both are resolved to canonical paths
    ("." and ".." removed, symbolic links followed as far as they exist), the names compared as
    the platform compares them (without regard to case on Windows). The root itself is not
    inside; neither is a path that starts differently from the root (another drive, a server's
    share, a "\\?\" device path). */
bool liesInsideFolderCanonically (const juce::File& file, const juce::File& root);

/** True when `file` is `root` or lies below it by its path (after ".." is resolved, links are
    not followed; without regard to case on Windows): the folders the save browser may save in
    and create folders in. */
bool isFolderOrBelow (const juce::File& file, const juce::File& root);
} // namespace trakvel
