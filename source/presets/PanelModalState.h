#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The in-editor panels cover the whole editor and take the modal state while shown, so only they
// receive the mouse and keyboard. A panel opened from another panel (its "reopen parent" flag set)
// takes the modal state away from that parent and gives it back when it is hidden.
namespace trakvel
{
/** The parent leaves the modal state when `reopenParent` is set and it is modal; then the panel
    becomes modal unless it is already. */
void takePanelModalState (juce::Component& panel, bool reopenParent);

/** The panel leaves the modal state; when `reopenParent` is set and the parent is not modal, the
    parent becomes modal again; then the panel is made invisible. */
void releasePanelModalState (juce::Component& panel, bool reopenParent);

/** Dims a dialog button to half opacity and disables it, or shows it fully and enables it. */
void setDialogButtonActive (juce::Button& button, bool active);
} // namespace trakvel
