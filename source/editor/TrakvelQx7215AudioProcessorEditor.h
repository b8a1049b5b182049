#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Orvika2StateButton.h"
#include "Orvika2StateKickButton.h"
#include "Orvika4StateButton3PDT.h"
#include "OrvikaImage.h"
#include "OrvikaKnob.h"
#include "OrvikaSplashScreen.h"
#include "OrvikaTrakvelKnob.h"
#include "core/TrakvelQx7215AudioProcessor.h"

/** The plug-in window: a fixed 325 x 500 skin showing and driving the eight parameters, the input
    meter, the A/B slots, the preset name, the FILE menu and the about panel.

    It holds no audio state: controls write to the processor, and a 50 ms timer pulls back what
    changed elsewhere (automation, program changes, preset loads, A/B switching) through the
    processor's refresh flags. Everything runs on the message thread.

    The preset name display is a plain label showing the active preset's name; the preset menu,
    the preset arrows' stepping and the save, overwrite and alert panels attach to it, to the
    arrow buttons and to the FILE menu's save entries when the preset panels are added. */
class TrakvelQx7215AudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::Button::Listener,
                                          public juce::Slider::Listener
{
public:
    static constexpr int kTimerIntervalMs = 50;
    static constexpr int kPresetRefreshTicks = 3;
    static constexpr int kOversamplingRadioGroup = 40;

    explicit TrakvelQx7215AudioProcessorEditor (TrakvelQx7215AudioProcessor& processorToControl);
    ~TrakvelQx7215AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    /** The text shown in the about panel's version line. */
    static juce::String getVersionText();

    /** FILE menu entries, by item id. */
    enum FileMenuItem
    {
        kSavePreset = 1,
        kSavePresetAs = 2,
        kUserManual = 3,
        kOrvikaWebsite = 4
    };

    /** Builds the FILE menu as it pops up under the FILE button. */
    static juce::PopupMenu createFileMenu();

    /** Carries out a FILE menu choice (0 is a dismissed menu and does nothing). */
    void handleFileMenuChoice (int itemId);

private:
    struct KnobBinding
    {
        OrvikaKnob* knob;
        int parameter;
    };

    template <typename Child>
    Child& addChild (std::unique_ptr<Child>& child, const juce::String& name, juce::Rectangle<int> bounds);

    void createControls();
    void readControlsFromProcessor();
    void readSlotFromProcessor();
    void selectSlotFromSwitch();
    void copyActiveSlotToOther();
    void showPresetName (const juce::String& presetPath);
    void showFileMenu();
    void showAboutPanel();
    juce::Image loadCopyCaption (int slot) const;

    TrakvelQx7215AudioProcessor& processor;
    juce::LookAndFeel_V3 lookAndFeel;
    juce::Image backgroundImage;

    std::unique_ptr<Orvika2StateKickButton> fileButton_, presetDecButton_, presetIncButton_;
    std::unique_ptr<juce::Label> presetMenu_;
    std::unique_ptr<OrvikaImage> inputMeter_, inputPeak_;
    std::unique_ptr<Orvika2StateButton> abButton_;
    std::unique_ptr<Orvika2StateKickButton> abCopyButton_;
    std::unique_ptr<Orvika4StateButton3PDT> bypassButton_;
    std::unique_ptr<OrvikaKnob> inputVolKnob_, distortionKnob_, toneKnob_, levelKnob_, dryWetKnob_;
    std::unique_ptr<OrvikaTrakvelKnob> distortionTypeKnob_;
    std::array<std::unique_ptr<Orvika2StateButton>, 4> oversamplingButtons_;
    std::unique_ptr<Orvika2StateKickButton> aboutShowButton_;
    std::unique_ptr<OrvikaSplashScreen> aboutContainer_;

    std::array<KnobBinding, 6> knobBindings {};

    // After a preset change the name is refreshed on this many consecutive ticks.
    bool presetRefreshPending = false;
    int presetRefreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrakvelQx7215AudioProcessorEditor)
};
