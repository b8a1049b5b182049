#include "TrakvelQx7215AudioProcessorEditor.h"

#include <cmath>

#include "SkinPictures.h"
#include "core/Parameters.h"
#include "core/PluginIdentity.h"
#include "core/PresetLocations.h"
#include "presets/PresetRootCheck.h"

using namespace trakvel;

namespace
{
using R = juce::Rectangle<int>;

constexpr double kKnobReturnValue = 0.5;
constexpr double kDryWetReturnValue = 1.0;
constexpr double kTypeSelectorInterval = 0.25;
const juce::Colour kPresetNameColour { 0xff000000 };
const juce::String kPresetWildcard { "*.oqxp" };

/** The type captions beside the selector, in component coordinates: y and width per position. */
struct LabelArea { int y; int width; };
constexpr std::array<LabelArea, OrvikaTrakvelKnob::kPositionCount> kTypeLabelAreas { {
    { 0, 54 }, { 17, 43 }, { 35, 31 }, { 52, 40 }, { 70, 26 },
} };

struct OversamplingButton { const char* name; const char* picture; R bounds; float value; };
constexpr float kOversampling2x = 0.33333334f;
constexpr float kOversampling4x = 0.6666667f;
const std::array<OversamplingButton, kNumOversamplingFactors> kOversamplingButtons { {
    { "oversampling1xButton_", "oversampling1xImage", { 100, 107, 21, 14 }, 0.0f },
    { "oversampling2xButton_", "oversampling2xImage", { 135, 107, 21, 14 }, kOversampling2x },
    { "oversampling4xButton_", "oversampling4xImage", { 170, 107, 21, 14 }, kOversampling4x },
    { "oversampling8xButton_", "oversampling8xImage", { 205, 107, 21, 14 }, 1.0f },
} };

/** The oversampling button lit for a stored value: ceil(3 v) in single precision. */
int oversamplingButtonFor (float value) { return (int) std::ceil (3.0f * value); }

juce::String toJuce (std::string_view text) { return juce::String (text.data(), text.size()); }
} // namespace

//==============================================================================
TrakvelQx7215AudioProcessorEditor::TrakvelQx7215AudioProcessorEditor (TrakvelQx7215AudioProcessor& processorToControl)
    : juce::AudioProcessorEditor (processorToControl), processor (processorToControl)
{
    setLookAndFeel (&lookAndFeel);
    backgroundImage = loadSkinPicture ("backgroundImage");
    setSize (backgroundImage.getWidth(), backgroundImage.getHeight());

    createControls();
    readControlsFromProcessor();
    presetMenu_->setRootFolder (getPresetRootFolder().getFullPathName());
    presetMenu_->setWildcard (kPresetWildcard);
    presetMenu_->setCurrentPreset (processor.getActivePresetPath());

    processor.presetChanged.store (true);
    processor.parametersChanged.store (true);
    processor.slotChanged.store (true);
    presetRefreshPending = true;
    presetRefreshCount = 0;
    startTimer (kTimerIntervalMs);
}

TrakvelQx7215AudioProcessorEditor::~TrakvelQx7215AudioProcessorEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

template <typename Child>
Child& TrakvelQx7215AudioProcessorEditor::addChild (std::unique_ptr<Child>& child, const juce::String& name, R bounds)
{
    child = std::make_unique<Child> (name);
    addAndMakeVisible (*child);
    child->setBounds (bounds);
    return *child;
}

void TrakvelQx7215AudioProcessorEditor::createControls()
{
    const auto addKickButton = [this] (std::unique_ptr<Orvika2StateKickButton>& button, const char* name, const char* picture, R bounds)
    {
        addChild (button, name, bounds).setImage (loadSkinPicture (picture));
        button->addListener (this);
    };

    addKickButton (fileButton_, "fileButton_", "fileButtonImage", { 6, 3, 58, 26 });
    addKickButton (presetDecButton_, "presetDecButton_", "presetDecImage", { 263, 3, 29, 26 });
    addKickButton (presetIncButton_, "presetIncButton_", "presetIncImage", { 292, 3, 29, 26 });

    addChild (presetMenu_, "presetMenu_", { 67, 3, 192, 26 }).setColour (juce::Label::textColourId, kPresetNameColour);
    presetMenu_->addListener (this);

    addChild (inputMeter_, "inputMeter_", { 5, 36, 70, 16 }).setImage (loadSkinPicture ("inputMeterImage"), 11);
    addChild (inputPeak_, "inputPeak_", { 75, 36, 7, 16 }).setImage (loadSkinPicture ("inputPeakImage"), 2);

    addChild (abButton_, "abButton_", { 92, 35, 62, 23 }).setImage (loadSkinPicture ("abSwitchImage"));
    abButton_->addListener (this);
    addKickButton (abCopyButton_, "abCopyButton_", "abCopyImage", { 163, 30, 75, 25 });

    addChild (bypassButton_, "bypassButton_", { 222, 400, 90, 99 }).setImage (loadSkinPicture ("bypassFootswitchImage"));
    bypassButton_->addListener (this);

    const auto addKnob = [this] (std::unique_ptr<OrvikaKnob>& knob, const char* name, const char* picture, R bounds, double returnValue)
    {
        addChild (knob, name, bounds).setImage (loadSkinPicture (picture));
        knob->setDoubleClickReturnValue (true, returnValue);
        knob->addListener (this);
    };

    addKnob (inputVolKnob_, "inputVolKnob_", "inputVolKnobImage", { 22, 66, 41, 42 }, kKnobReturnValue);
    addKnob (distortionKnob_, "distortionKnob_", "distortionKnobImage", { 17, 176, 96, 95 }, kKnobReturnValue);
    addKnob (toneKnob_, "toneKnob_", "toneKnobImage", { 113, 176, 96, 95 }, kKnobReturnValue);
    addKnob (levelKnob_, "levelKnob_", "levelKnobImage", { 209, 176, 96, 95 }, kKnobReturnValue);
    addKnob (dryWetKnob_, "dryWetKnob_", "dryWetKnobImage", { 263, 66, 41, 42 }, kDryWetReturnValue);

    auto& typeKnob = addChild (distortionTypeKnob_, "distortionTypeKnob_", { 16, 288, 180, 136 });
    typeKnob.setImage (loadSkinPicture ("distortionTypeImage"));
    typeKnob.setRange (0.0, 1.0, kTypeSelectorInterval);

    for (size_t i = 0; i < kTypeLabelAreas.size(); ++i)
        typeKnob.addLabelArea (kTypeLabelAreas[i].y, kTypeLabelAreas[i].width, (int) i);

    typeKnob.addListener (this);

    for (size_t i = 0; i < kOversamplingButtons.size(); ++i)
    {
        const auto& layout = kOversamplingButtons[i];
        auto& button = addChild (oversamplingButtons_[i], layout.name, layout.bounds);
        button.setImage (loadSkinPicture (layout.picture));
        button.setRadioGroupId (kOversamplingRadioGroup);
        button.addListener (this);
    }

    addChild (aboutShowButton_, "aboutShowButton_", { 15, 425, 109, 58 }).addListener (this);

    aboutContainer_ = std::make_unique<OrvikaSplashScreen>();
    aboutContainer_->setName ("aboutContainer_");
    addChildComponent (*aboutContainer_);
    aboutContainer_->setTopLeftPosition (0, 0);

    const auto presetRoot = getPresetRootFolder();
    savePresetBrowser_ = std::make_unique<OrvikaTrakvelQX7215PresetBrowser> ("savePresetBrowser_", presetRoot, kPresetWildcard,
                                                                             &processor, presetMenu_.get());
    addChildComponent (*savePresetBrowser_);
    savePresetBrowser_->setBounds (getLocalBounds());

    overwritePresetComponent_ = std::make_unique<OrvikaTrakvelQX7215OverwriteComponent> ("overwritePresetComponent_", &processor,
                                                                                         presetMenu_.get());
    addChildComponent (*overwritePresetComponent_);
    overwritePresetComponent_->setBounds (getLocalBounds());

    alert_ = std::make_unique<OrvikaAlertComponent> ("alert_");
    addChildComponent (*alert_);
    alert_->setBounds (getLocalBounds());
    savePresetBrowser_->setFailureAlert (alert_.get());
    overwritePresetComponent_->setFailureAlert (alert_.get());

    knobBindings = { { { inputVolKnob_.get(), kInputVol }, { distortionTypeKnob_.get(), kDistortionType },
                       { distortionKnob_.get(), kDistortion }, { toneKnob_.get(), kTone },
                       { levelKnob_.get(), kLevel }, { dryWetKnob_.get(), kDryWet } } };
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);
}

void TrakvelQx7215AudioProcessorEditor::timerCallback()
{
    inputMeter_->setValue (processor.getMeterPeak());
    inputPeak_->setValue (processor.getClipIndicator());

    // Each flag is taken with one exchange, so a flag raised by the audio thread while this tick
    // runs is seen on the next tick rather than cleared unseen.
    if (processor.parametersChanged.exchange (false))
    {
        readControlsFromProcessor();

        if (processor.slotChanged.exchange (false))
            readSlotFromProcessor();

        if (processor.presetChanged.exchange (false))
        {
            presetRefreshPending = true;
            presetRefreshCount = 0;
        }
        else
        {
            presetMenu_->markModified();
        }
    }

    if (presetRefreshPending && presetRefreshCount < kPresetRefreshTicks)
    {
        presetMenu_->setCurrentPreset (processor.getActivePresetPath());
        presetMenu_->checkModified (&processor);
        ++presetRefreshCount;
    }
}

void TrakvelQx7215AudioProcessorEditor::readControlsFromProcessor()
{
    bypassButton_->setToggleState (processor.getParameter (kOnBypass) > 0.0f, juce::dontSendNotification);

    for (const auto& binding : knobBindings)
        binding.knob->setValue (processor.getParameter (binding.parameter), juce::dontSendNotification);

    const auto lit = oversamplingButtonFor (processor.getParameter (kOversampling));

    for (size_t i = 0; i < oversamplingButtons_.size(); ++i)
        oversamplingButtons_[i]->setToggleState ((int) i == lit, juce::dontSendNotification);
}

void TrakvelQx7215AudioProcessorEditor::readSlotFromProcessor()
{
    abButton_->setToggleState (processor.getActiveSlot() != 0, juce::dontSendNotification);
    abCopyButton_->setImage (loadCopyCaption (abButton_->getToggleState() ? 1 : 0));
}

juce::Image TrakvelQx7215AudioProcessorEditor::loadCopyCaption (int slot) const
{
    return loadSkinPicture (slot == 1 ? "baCopyImage" : "abCopyImage");
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_.get())
        loadCurrentMenuPreset();
}

void TrakvelQx7215AudioProcessorEditor::loadCurrentMenuPreset()
{
    processor.setActivePresetPath (presetMenu_->getCurrentPresetPath());
    const auto activePath = processor.getActivePresetPath();

    if (presetMenu_->loadPreset (&processor, activePath) == patch::PresetLoadResult::loadedFromNewerVersion)
    {
        alert_->setMessage ("\"" + activePath + "\"\nwas made using a newer version of " + toJuce (identity::kPluginName)
                            + ".\nTo use this preset correctly, please install the newest version from: "
                            + toJuce (identity::kDownloadPage));
        alert_->show (1, OrvikaAlertComponent::kWarningIcon);
    }

    processor.presetChanged.store (true);
    processor.parametersChanged.store (true);
    processor.updateHostDisplay();
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& binding : knobBindings)
        if (binding.knob == slider)
            processor.setParameterNotifyingHost (binding.parameter, (float) slider->getValue());
}

void TrakvelQx7215AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == fileButton_.get())
    {
        showFileMenu();
    }
    else if (button == presetDecButton_.get())
    {
        presetMenu_->previousPreset();
        loadCurrentMenuPreset();
    }
    else if (button == presetIncButton_.get())
    {
        presetMenu_->nextPreset();
        loadCurrentMenuPreset();
    }
    else if (button == abButton_.get())
        selectSlotFromSwitch();
    else if (button == abCopyButton_.get())
        copyActiveSlotToOther();
    else if (button == bypassButton_.get())
        processor.setParameterNotifyingHost (kOnBypass, bypassButton_->getToggleState() ? 1.0f : 0.0f);
    else if (button == aboutShowButton_.get())
        showAboutPanel();

    for (size_t i = 0; i < oversamplingButtons_.size(); ++i)
        if (button == oversamplingButtons_[i].get())
            processor.setParameterNotifyingHost (kOversampling, kOversamplingButtons[i].value);
}

void TrakvelQx7215AudioProcessorEditor::selectSlotFromSwitch()
{
    const auto slot = abButton_->getToggleState() ? 1 : 0;
    const auto caption = loadCopyCaption (slot);
    processor.selectSlot (slot);
    presetMenu_->setCurrentPreset (processor.getPresetPath (slot));
    abCopyButton_->setImage (caption);
}

void TrakvelQx7215AudioProcessorEditor::copyActiveSlotToOther()
{
    // Only the values are copied: the other slot keeps its preset path, and nothing is redrawn.
    const auto active = abButton_->getToggleState() ? 1 : 0;
    processor.copySlot (active, 1 - active);
}

void TrakvelQx7215AudioProcessorEditor::showAboutPanel()
{
    aboutContainer_->getVersionLabel().setText (getVersionText(), juce::dontSendNotification);
    aboutContainer_->showPanel();
}

juce::String TrakvelQx7215AudioProcessorEditor::getVersionText()
{
    return toJuce (identity::kVersionString) + " (64bit)";
}

//==============================================================================
juce::PopupMenu TrakvelQx7215AudioProcessorEditor::createFileMenu()
{
    juce::PopupMenu menu;
    menu.addItem (kSavePreset, "Save Preset");
    menu.addItem (kSavePresetAs, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (kUserManual, "User Manual");
    menu.addSeparator();
    menu.addItem (kOrvikaWebsite, "Orvika Website");
    return menu;
}

void TrakvelQx7215AudioProcessorEditor::showFileMenu()
{
    createFileMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()),
                                    [safeThis = juce::Component::SafePointer<TrakvelQx7215AudioProcessorEditor> (this)] (int itemId)
                                    {
                                        if (safeThis != nullptr)
                                            safeThis->handleFileMenuChoice (itemId);
                                    });
}

void TrakvelQx7215AudioProcessorEditor::handleFileMenuChoice (int itemId)
{
    switch (itemId)
    {
        case kSavePreset:    savePreset(); break;
        case kSavePresetAs:  openSaveBrowser(); break;
        case kUserManual:    openUserManual(); break;
        case kOrvikaWebsite: juce::URL (toJuce (identity::kManufacturerWebsite)).launchInDefaultBrowser(); break;
        default:             break;
    }
}

void TrakvelQx7215AudioProcessorEditor::savePreset()
{
    // The active preset path comes from the host's project, so it is outside input: only a file
    // that really lies below the preset root (after resolving ".." and links) is offered for
    // overwriting. Anything else opens the save browser, as for a preset without a file.
    const auto root = getPresetRootFolder();
    const auto path = processor.getActivePresetPath();
    const auto file = resolvePresetPath (path);

    if (path.isEmpty() || ! file.existsAsFile() || ! liesInsideFolderCanonically (file, root))
    {
        openSaveBrowser();
        return;
    }

    const auto fullPath = file.getFullPathName();
    const auto shownPath = file.isAChildOf (root) ? fullPath.substring (root.getFullPathName().length() + 1) : fullPath;
    overwritePresetComponent_->setTarget (fullPath);
    overwritePresetComponent_->setMessage (OrvikaTrakvelQX7215OverwriteComponent::overwriteMessage (shownPath));
    overwritePresetComponent_->show (2, OrvikaAlertComponent::kWarningIcon);
}

void TrakvelQx7215AudioProcessorEditor::openSaveBrowser()
{
    ensurePresetRootFolder();
    savePresetBrowser_->show();
}

void TrakvelQx7215AudioProcessorEditor::openUserManual()
{
    const auto manual = getUserManualFile();

    if (manual.existsAsFile())
    {
        manual.startAsProcess();
        return;
    }

    alert_->setMessage ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    alert_->show (1, OrvikaAlertComponent::kErrorIcon);
}
