#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "editor/EditorRig.h"
#include "support/MessageLoop.h"

namespace trakvel::test
{
/** The first component named `name` below `parent`, searched breadth first. */
inline juce::Component* findNamedBelow (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return c;

    for (auto* c : parent.getChildren())
        if (auto* found = findNamedBelow (*c, name))
            return found;

    return nullptr;
}

/** The component named `name` anywhere below `parent` (nullptr and a failure when there is none). */
template <typename T = juce::Component>
T* findDescendant (juce::Component& parent, const juce::String& name)
{
    auto* found = dynamic_cast<T*> (findNamedBelow (parent, name));

    if (found == nullptr)
        ADD_FAILURE() << "no descendant " << name;

    return found;
}

/** Types the text into a text box key by key, as the keyboard would. */
inline void typeInto (juce::TextEditor& box, const juce::String& text)
{
    for (auto character : text)
        box.keyPressed (juce::KeyPress ((int) character, juce::ModifierKeys(), character));

    dispatchPendingMessages();
}

inline void pressKey (juce::TextEditor& box, int keyCode)
{
    box.keyPressed (juce::KeyPress (keyCode));
    dispatchPendingMessages();
}

/** The file-name box of a framework file browser. */
inline juce::TextEditor* fileNameBoxOf (juce::FileBrowserComponent& browser)
{
    for (auto* c : browser.getChildren())
        if (auto* box = dynamic_cast<juce::TextEditor*> (c))
            return box;

    ADD_FAILURE() << "no file-name box";
    return nullptr;
}

/** Lets the panels' 200 ms button timers run once. */
inline void waitForButtonTimer() { runMessageLoopFor (260); }

/** Half opacity (the framework stores opacity in 8 bits) and disabled. */
inline bool isDimmedAndDisabled (const juce::Component& button) { return std::abs (button.getAlpha() - 0.5f) < 0.01f && ! button.isEnabled(); }
inline bool isFullyActive (const juce::Component& button) { return button.getAlpha() == 1.0f && button.isEnabled(); }

/** The child of a panel with this name, centred point in editor coordinates. */
inline juce::Point<int> centreInEditor (juce::Component& editor, juce::Component& component)
{
    return editor.getLocalPoint (component.getParentComponent(), component.getBounds().getCentre());
}
} // namespace trakvel::test
