#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "widgets/Orvika2StateButton.h"
#include "widgets/Orvika2StateKickButton.h"
#include "EditorSize.h"
#include "widgets/Orvika4StateButton3PDT.h"
#include "widgets/OrvikaImage.h"
#include "widgets/OrvikaKnob.h"
#include "OrvikaSplashScreen.h"
#include "widgets/OrvikaTrakvelKnob.h"
#include "OrvikaValueBubble.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "presets/OrvikaAlertComponent.h"
#include "presets/OrvikaTrakvelQX7215OverwriteComponent.h"
#include "presets/OrvikaTrakvelQX7215PresetBrowser.h"
#include "presets/OrvikaTrakvelQX7215PresetMenu.h"
#include "presets/PresetFiles.h"

/** The plug-in window: a fixed 325 x 500 skin showing and driving the eight parameters, the input
    meter, the A/B slots, the preset name, the FILE menu and the about panel.

    It holds no audio state: controls write to the processor, and a 50 ms timer pulls back what
    changed elsewhere (automation, program changes, preset loads, A/B switching) through the
    processor's refresh flags. Everything runs on the message thread.

    The preset name display is the preset menu of the preset folder; the arrows step through it,
    and the FILE menu's save entries open the save browser or the overwrite question. Messages
    (a missing user manual, a preset from a newer version) appear in the alert panel.

    Size: the layout is 325 x 500 skin pixels at every size. The host's scale factor, multiplied
    by the user's editor size (FILE > Editor Size, kept per user) and limited to the screen,
    enlarges the whole editor; the picture set that stays sharp at the resulting device scale is
    drawn (the sharp set above 100 %). While a knob or the type selector is dragged, turned with
    the wheel or double-clicked, a bubble beside it shows the parameter's display text. */
class TrakvelQx7215AudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::Button::Listener,
                                          public juce::Slider::Listener,
                                          public juce::Label::Listener
{
public:
    static constexpr int kTimerIntervalMs = 50;
    static constexpr int kPresetRefreshTicks = 3;
    static constexpr int kOversamplingRadioGroup = 40;

    explicit TrakvelQx7215AudioProcessorEditor (TrakvelQx7215AudioProcessor& processorToControl);
    ~TrakvelQx7215AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** The host's scale factor; the user's editor size multiplies it. */
    void setScaleFactor (float newScale) override;

    /** On a screen at last: the editor size is limited to that screen. */
    void parentHierarchyChanged() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    /** The preset menu reports a preset chosen in it: loads that preset. */
    void labelTextChanged (juce::Label* label) override;

    /** The text shown in the about panel's version line. */
    static juce::String getVersionText();

    /** FILE menu entries, by item id. */
    enum FileMenuItem
    {
        kSavePreset = 1,
        kSavePresetAs = 2,
        kUserManual = 3,
        kOrvikaWebsite = 4,
        kEditorSize100 = 5, // the Editor Size sub-menu: one id per entry of kEditorSizePercents
        kEditorSize150 = 6,
        kEditorSize200 = 7
    };

    /** Builds the FILE menu as it pops up under the FILE button, the editor size in use ticked. */
    static juce::PopupMenu createFileMenu (int editorSizePercent);

    /** Carries out a FILE menu choice (0 is a dismissed menu and does nothing). */
    void handleFileMenuChoice (int itemId);

    /** The user's editor size in percent, as chosen for this window. */
    int getEditorSizePercent() const noexcept { return editorSizePercent; }

    /** Device pixels per skin pixel of the picture set drawn (see SkinPictures.h). */
    int getPictureScale() const noexcept { return pictureScale; }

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
    void loadCurrentMenuPreset();
    void savePreset();
    void openSaveBrowser();
    void openUserManual();
    void showFileMenu();
    void showAboutPanel();
    void chooseEditorSize (int percent);
    void applyEditorScale();
    void usePictureSet (int scale);
    void loadPictures();
    void givePicture (const char* picture, std::function<void (const juce::Image&)> give);
    void showValuesWhileTurned (OrvikaKnob& knob);
    juce::String getDisplayText (OrvikaKnob& knob) const;
    juce::Image loadCopyCaption (int slot) const;

    // The processor this editor controls, as its own type (the base keeps it as juce::AudioProcessor).
    TrakvelQx7215AudioProcessor& trakvelProcessor;
    trakvel::PresetFiles presetFiles; // declared before the preset menu and panels that use it
    juce::LookAndFeel_V3 lookAndFeel;
    juce::Image backgroundImage;

    std::unique_ptr<Orvika2StateKickButton> fileButton_, presetDecButton_, presetIncButton_;
    std::unique_ptr<OrvikaTrakvelQX7215PresetMenu> presetMenu_;
    std::unique_ptr<OrvikaImage> inputMeter_, inputPeak_;
    std::unique_ptr<Orvika2StateButton> abButton_;
    std::unique_ptr<Orvika2StateKickButton> abCopyButton_;
    std::unique_ptr<Orvika4StateButton3PDT> bypassButton_;
    std::unique_ptr<OrvikaKnob> inputVolKnob_, distortionKnob_, toneKnob_, levelKnob_, dryWetKnob_;
    std::unique_ptr<OrvikaTrakvelKnob> distortionTypeKnob_;
    std::array<std::unique_ptr<Orvika2StateButton>, 4> oversamplingButtons_;
    std::unique_ptr<Orvika2StateKickButton> aboutShowButton_;
    std::unique_ptr<OrvikaSplashScreen> aboutContainer_;
    std::unique_ptr<OrvikaTrakvelQX7215PresetBrowser> savePresetBrowser_;
    std::unique_ptr<OrvikaTrakvelQX7215OverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<OrvikaAlertComponent> alert_;
    std::unique_ptr<OrvikaValueBubble> valueBubble_;

    std::array<KnobBinding, 6> knobBindings {};

    /** Which picture each widget draws, given again whenever the picture set changes. */
    struct PictureBinding
    {
        const char* picture;
        std::function<void (const juce::Image&)> give;
    };
    std::vector<PictureBinding> pictureBindings;

    float hostScale = 1.0f;
    int editorSizePercent = trakvel::kDefaultEditorSizePercent;
    int pictureScale = 0;          // 0 until the first set is loaded
    int pictureScaleWanted = 0;    // the set the last paint's device scale asked for

    // After a preset change the name is refreshed on this many consecutive ticks.
    bool presetRefreshPending = false;
    int presetRefreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrakvelQx7215AudioProcessorEditor)
};
