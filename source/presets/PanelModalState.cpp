#include "PanelModalState.h"

namespace trakvel
{
namespace
{
constexpr int kModalResult = 1;
constexpr float kDimmedOpacity = 0.5f;
} // namespace

void takePanelModalState (juce::Component& panel, bool reopenParent)
{
    if (auto* parent = panel.getParentComponent(); reopenParent && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (kModalResult);

    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true, nullptr, false);
}

void releasePanelModalState (juce::Component& panel, bool reopenParent)
{
    panel.exitModalState (kModalResult);

    if (auto* parent = panel.getParentComponent(); reopenParent && parent != nullptr && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true, nullptr, false);

    panel.setVisible (false);
}

void setDialogButtonActive (juce::Button& button, bool active)
{
    button.setAlpha (active ? 1.0f : kDimmedOpacity);
    button.setEnabled (active);
}
} // namespace trakvel
