#pragma once

#include <gtest/gtest.h>

#include "support/SimulatedMouse.h"
#include "core/PatchText.h"
#include "core/PresetLocations.h"
#include "editor/TrakvelQx7215AudioProcessorEditor.h"
#include "support/TemporaryHome.h"

namespace trakvel::test
{
/** The child of `parent` with this component name (nullptr and a failure when there is none). */
template <typename T = juce::Component>
T* findChild (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return dynamic_cast<T*> (c);

    ADD_FAILURE() << "no child " << name;
    return nullptr;
}

/** Writes the processor's current preset (the active slot's values) as a preset file at this path
    below the preset root folder, creating folders as needed. */
inline void writePresetFile (const TrakvelQx7215AudioProcessor& processor, const juce::String& relativePath)
{
    const auto file = getPresetRootFolder().getChildFile (relativePath);
    ASSERT_TRUE (file.create().wasOk()) << file.getFullPathName();
    ASSERT_TRUE (patch::writePresetFile (*processor.createPresetXml(), file));
}

/** A processor with its editor, and a mouse over the editor; the user's documents folder lies in
    a temporary home folder for the rig's life. */
struct EditorRig
{
    TemporaryHome home;
    TrakvelQx7215AudioProcessor processor;
    TrakvelQx7215AudioProcessorEditor editor { processor };
    SimulatedMouse mouse { editor };

    template <typename T = juce::Component>
    T* child (const juce::String& name) { return findChild<T> (editor, name); }

    juce::Point<int> centreOf (const juce::String& name) { return child (name)->getBounds().getCentre(); }

    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
            editor.timerCallback();
    }
};
} // namespace trakvel::test
