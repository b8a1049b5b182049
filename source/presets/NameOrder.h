#pragma once

#include <juce_core/juce_core.h>

// The order in which the preset menu lists folders and files, the same on every platform and
// file system: by name, letters without regard to case, runs of digits by their value, so that
// "lead 2" comes before "Lead 10".
namespace trakvel
{
/** Negative, zero or positive as `a` comes before, together with or after `b` in name order.
    Names equal but for case or leading zeros compare as equal. */
int compareNames (const juce::String& a, const juce::String& b);

/** Name order made total: names that compare as equal are ordered by their exact text, so the
    order never depends on how the file system lists a folder. */
bool comesBeforeByName (const juce::String& a, const juce::String& b);
} // namespace trakvel
