#pragma once

#include <initializer_list>

#include <juce_core/juce_core.h>

// Files below the user's own folders, as the system names them (documents, application data).
namespace trakvel
{
/** The names joined below `folder`, one level each; no file (juce::File()) when `folder` is no
    file. The framework answers no file for a special folder the system cannot name (on Windows
    when SHGetSpecialFolderPath fails), and names joined to no file would make a path from the
    top of the current drive ("\Orvika\..." on Windows, "/Orvika/..." on Linux). */
juce::File fileBelow (const juce::File& folder, std::initializer_list<const char*> names);
} // namespace trakvel
