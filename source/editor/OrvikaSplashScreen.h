#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The about panel: a full-size picture with a version line, hidden over the whole editor until the
    user clicks the product artwork; a press anywhere on it closes it. While shown it is modal, so
    the editor's controls do not react. */
class OrvikaSplashScreen : public juce::Component
{
public:
    OrvikaSplashScreen();

    /** Replaces the panel picture by the same picture of another set (the size stays). */
    void setImage (const juce::Image& newImage);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** Makes the panel visible and modal (entering the modal state only once). */
    virtual void showPanel();

    /** Leaves the modal state and hides the panel. */
    virtual void hidePanel();

    juce::Label& getVersionLabel() noexcept { return *versionLabel_; }

private:
    juce::Image aboutImage;
    std::unique_ptr<juce::Label> versionLabel_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaSplashScreen)
};
