#pragma once

#include <functional>
#include <memory>

#include <juce_core/juce_core.h>

#include "ProgramBank.h"

// The "orvikaPatch" documents in their three forms: the project state (the whole bank), the
// current-program state (both slots of the current program) and the preset (one set of eight
// values). Writers keep the element and attribute order; readers find programs, slots and the
// attributes they read by position. Message thread only.
namespace trakvel::patch
{
/** What a preset load reports; the numbers are the product's result codes. */
enum class PresetLoadResult : int
{
    notAPreset = 0,
    loaded = 1,
    otherProduct = 2,
    loadedFromNewerVersion = 4
};

std::unique_ptr<juce::XmlElement> createStateDocument (const ProgramBank& bank);
std::unique_ptr<juce::XmlElement> createProgramDocument (const ProgramBank& bank);
std::unique_ptr<juce::XmlElement> createPresetDocument (const ProgramBank& bank);

/** True when the root element is "orvikaPatch" (tag compared without regard to case). */
bool isPatch (const juce::XmlElement& root);

/** The program and slot that a project-state child selects once it has been read. */
struct Selection
{
    int program = 0;
    int slot = 0;
};

/** One child of a project-state root: when it is "Properties", reads its first twelve children
    into programs 0 to 11 (active slot, then per slot the preset path and the values) and returns
    the saved current program and slot; any other child selects program 0, slot A. An active
    slot that is neither 0 nor 1 reads as slot A. */
Selection readStateChild (const juce::XmlElement& child, ProgramBank& bank);

/** Reads every "Properties" child of a current-program root into the current program: its active
    slot, then per slot the preset path and the values. */
void readProgram (const juce::XmlElement& root, ProgramBank& bank);

/** The first "Properties" child of a preset root and what loading it will report: notAPreset
    or otherProduct (with no properties to load), loaded or loadedFromNewerVersion. */
struct PresetCheck
{
    PresetLoadResult result;
    const juce::XmlElement* properties;
};

PresetCheck checkPreset (const juce::XmlElement& root);

/** Calls `apply` (index, value) for every decodable "Value" child of `parent`, in order. */
void forEachValue (const juce::XmlElement& parent, const std::function<void (int, float)>& apply);

/** True when some value of the document differs from the active slot of the current program by
    at least 1e-5 (`onBypass` compared as 1 when the stored value is above 0, else 0). */
bool differsFromActiveSlot (const juce::XmlElement& root, const ProgramBank& bank);
} // namespace trakvel::patch
