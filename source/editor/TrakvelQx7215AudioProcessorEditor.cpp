#include "TrakvelQx7215AudioProcessorEditor.h"

#include <cmath>

#include "widgets/SkinLayout.h"
#include "widgets/SkinPictures.h"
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
constexpr int kDisplayTextLength = 1024; // as the framework asks for a parameter's text
const juce::Colour kPresetNameColour { 0xff000000 };
const juce::String kPresetWildcard { "*.oqxp" };

struct OversamplingButton { const char* name; const char* picture; float value; };
const std::array<OversamplingButton, kNumOversamplingFactors> kOversamplingButtons { {
    { "oversampling1xButton_", "oversampling1xImage", 0.0f },
    { "oversampling2xButton_", "oversampling2xImage", oversamplingValue (1.0f) },
    { "oversampling4xButton_", "oversampling4xImage", oversamplingValue (2.0f) },
    { "oversampling8xButton_", "oversampling8xImage", 1.0f },
} };

juce::String toJuce (std::string_view text) { return juce::String (text.data(), text.size()); }
} // namespace

//==============================================================================
TrakvelQx7215AudioProcessorEditor::TrakvelQx7215AudioProcessorEditor (TrakvelQx7215AudioProcessor& processorToControl)
    : juce::AudioProcessorEditor (processorToControl),
      trakvelProcessor (processorToControl),
      presetFiles (processorToControl, getPresetRootFolder())
{
    setLookAndFeel (&lookAndFeel);
    // The background of the standard set gives the skin's size; the set drawn is chosen below.
    const auto skin = skinBoundsOf (loadSkinPicture ("backgroundImage"));
    setSize (skin.getWidth(), skin.getHeight());

    createControls();
    editorSizePercent = loadEditorSizePercent();
    applyEditorScale();
    readControlsFromProcessor();
    presetMenu_->setWildcard (kPresetWildcard);
    presetMenu_->setCurrentPreset (trakvelProcessor.getActivePresetPath());

    trakvelProcessor.presetChanged.store (true);
    trakvelProcessor.parametersChanged.store (true);
    trakvelProcessor.slotChanged.store (true);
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

void TrakvelQx7215AudioProcessorEditor::givePicture (const char* picture, std::function<void (const juce::Image&)> give)
{
    pictureBindings.push_back ({ picture, std::move (give) });
}

void TrakvelQx7215AudioProcessorEditor::createControls()
{
    givePicture ("backgroundImage", [this] (const juce::Image& image) { backgroundImage = image; });

    const auto addKickButton = [this] (std::unique_ptr<Orvika2StateKickButton>& button, const char* name, const char* picture, R bounds)
    {
        auto& added = addChild (button, name, bounds);
        givePicture (picture, [&added] (const juce::Image& image) { added.setImage (image); });
        added.addListener (this);
    };

    addKickButton (fileButton_, "fileButton_", "fileButtonImage", layout::fileButton);
    addKickButton (presetDecButton_, "presetDecButton_", "presetDecImage", layout::presetDec);
    addKickButton (presetIncButton_, "presetIncButton_", "presetIncImage", layout::presetInc);

    presetMenu_ = std::make_unique<OrvikaTrakvelQX7215PresetMenu> ("presetMenu_", presetFiles);
    addAndMakeVisible (*presetMenu_);
    presetMenu_->setBounds (layout::presetDisplay);
    presetMenu_->setColour (juce::Label::textColourId, kPresetNameColour);
    presetMenu_->addListener (this);

    addChild (inputMeter_, "inputMeter_", layout::inputMeter);
    givePicture ("inputMeterImage", [this] (const juce::Image& image) { inputMeter_->setImage (image, 11); });
    addChild (inputPeak_, "inputPeak_", layout::inputPeak);
    givePicture ("inputPeakImage", [this] (const juce::Image& image) { inputPeak_->setImage (image, 2); });

    addChild (abButton_, "abButton_", layout::abSwitch);
    givePicture ("abSwitchImage", [this] (const juce::Image& image) { abButton_->setImage (image); });
    abButton_->addListener (this);

    // The copy button's caption follows the active slot (loadCopyCaption), not a fixed picture.
    addChild (abCopyButton_, "abCopyButton_", layout::abCopy).addListener (this);

    addChild (bypassButton_, "bypassButton_", layout::footswitch);
    givePicture ("bypassFootswitchImage", [this] (const juce::Image& image) { bypassButton_->setImage (image); });
    bypassButton_->addListener (this);

    const auto addKnob = [this] (std::unique_ptr<OrvikaKnob>& knob, const char* name, const char* picture, R bounds, double returnValue)
    {
        auto& added = addChild (knob, name, bounds);
        givePicture (picture, [&added] (const juce::Image& image) { added.setImage (image); });
        added.setDoubleClickReturnValue (true, returnValue);
        added.addListener (this);
    };

    addKnob (inputVolKnob_, "inputVolKnob_", "inputVolKnobImage", layout::inputVolKnob, kKnobReturnValue);
    addKnob (distortionKnob_, "distortionKnob_", "distortionKnobImage", layout::bigKnobs[0], kKnobReturnValue);
    addKnob (toneKnob_, "toneKnob_", "toneKnobImage", layout::bigKnobs[1], kKnobReturnValue);
    addKnob (levelKnob_, "levelKnob_", "levelKnobImage", layout::bigKnobs[2], kKnobReturnValue);
    addKnob (dryWetKnob_, "dryWetKnob_", "dryWetKnobImage", layout::dryWetKnob, kDryWetReturnValue);

    auto& typeKnob = addChild (distortionTypeKnob_, "distortionTypeKnob_", layout::typeSelectorControl);
    typeKnob.setRange (0.0, 1.0, kTypeSelectorInterval);

    // The caption areas count up to the frame count: the first picture comes before them.
    givePicture ("distortionTypeImage", [&typeKnob] (const juce::Image& image) { typeKnob.setImage (image); });
    typeKnob.setImage (loadSkinPicture ("distortionTypeImage"));

    // Each type caption turns the selector to its type: its row and width, in the control's coordinates.
    for (size_t i = 0; i < layout::typeLabels.size(); ++i)
        typeKnob.addLabelArea (layout::typeLabels[i].getY() - layout::typeSelectorControl.getY(), layout::typeLabels[i].getWidth(), (int) i);

    typeKnob.addListener (this);

    for (size_t i = 0; i < kOversamplingButtons.size(); ++i)
    {
        const auto& entry = kOversamplingButtons[i];
        auto& button = addChild (oversamplingButtons_[i], entry.name, layout::oversamplingLeds[i]);
        givePicture (entry.picture, [&button] (const juce::Image& image) { button.setImage (image); });
        button.setRadioGroupId (kOversamplingRadioGroup);
        button.addListener (this);
    }

    addChild (aboutShowButton_, "aboutShowButton_", layout::aboutBadge).addListener (this);

    aboutContainer_ = std::make_unique<OrvikaSplashScreen>();
    aboutContainer_->setName ("aboutContainer_");
    addChildComponent (*aboutContainer_);
    aboutContainer_->setTopLeftPosition (0, 0);
    givePicture ("aboutImage", [this] (const juce::Image& image) { aboutContainer_->setImage (image); });

    // The alert tells the save panels' failures, so it is made first; it is added last, above them.
    alert_ = std::make_unique<OrvikaAlertComponent> ("alert_");

    savePresetBrowser_ = std::make_unique<OrvikaTrakvelQX7215PresetBrowser> ("savePresetBrowser_", presetFiles.getRootFolder(), kPresetWildcard,
                                                                             trakvelProcessor, *presetMenu_, *alert_);
    addChildComponent (*savePresetBrowser_);
    savePresetBrowser_->setBounds (getLocalBounds());

    overwritePresetComponent_ = std::make_unique<OrvikaTrakvelQX7215OverwriteComponent> ("overwritePresetComponent_", trakvelProcessor,
                                                                                         *presetMenu_, *alert_);
    addChildComponent (*overwritePresetComponent_);
    overwritePresetComponent_->setBounds (getLocalBounds());

    addChildComponent (*alert_);
    alert_->setBounds (getLocalBounds());

    // The value bubble lies over the controls and under the panels; it never takes a click.
    valueBubble_ = std::make_unique<OrvikaValueBubble> ("valueBubble_", [this] (OrvikaKnob& knob) { return getDisplayText (knob); });
    addChildComponent (*valueBubble_);
    valueBubble_->toBehind (aboutContainer_.get());
    givePicture ("valueBubbleImage", [this] (const juce::Image& image) { valueBubble_->setImage (image); });

    knobBindings = { { { inputVolKnob_.get(), kInputVol }, { distortionTypeKnob_.get(), kDistortionType },
                       { distortionKnob_.get(), kDistortion }, { toneKnob_.get(), kTone },
                       { levelKnob_.get(), kLevel }, { dryWetKnob_.get(), kDryWet } } };

    for (const auto& binding : knobBindings)
        showValuesWhileTurned (*binding.knob);
}

void TrakvelQx7215AudioProcessorEditor::showValuesWhileTurned (OrvikaKnob& knob)
{
    knob.onDragStart = [this, &knob] { valueBubble_->show (knob); };
    knob.onDragEnd = [this] { valueBubble_->release(); };
    knob.onWheelTurn = [this, &knob] { valueBubble_->showBriefly (knob); };
    knob.onDoubleClick = knob.onWheelTurn;
}

juce::String TrakvelQx7215AudioProcessorEditor::getDisplayText (OrvikaKnob& knob) const
{
    // The parameter's own text, the one the host shows (the processor's getParameterText).
    for (const auto& binding : knobBindings)
        if (binding.knob == &knob)
            if (auto* parameter = trakvelProcessor.getParameters()[binding.parameter])
                return parameter->getText (parameter->getValue(), kDisplayTextLength);

    return {};
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    applyEditorScale();
}

void TrakvelQx7215AudioProcessorEditor::parentHierarchyChanged()
{
    if (getPeer() != nullptr)
        applyEditorScale();
}

void TrakvelQx7215AudioProcessorEditor::applyEditorScale()
{
    // The screen the editor is on, or, before it is on one, the main screen it will most likely
    // open on. No screen at all (a test without a display) limits nothing.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = getPeer() != nullptr ? displays.getDisplayForRect (getScreenBounds()) : displays.getPrimaryDisplay();
    const auto screenArea = display != nullptr ? display->userArea : juce::Rectangle<int>();
    const auto displayScale = display != nullptr ? (float) display->scale : 1.0f;

    const auto scale = hostScale * fitEditorSizeToScreen (editorSizePercent, hostScale, getLocalBounds(), screenArea);

    if (getTransform() != juce::AffineTransform::scale (scale))
        juce::AudioProcessorEditor::setScaleFactor (scale);

    usePictureSet (pictureScaleFor (scale * displayScale));
}

void TrakvelQx7215AudioProcessorEditor::usePictureSet (int scale)
{
    pictureScaleWanted = scale;

    if (scale == pictureScale)
        return;

    pictureScale = scale;
    loadPictures();
    repaint();
}

void TrakvelQx7215AudioProcessorEditor::loadPictures()
{
    for (const auto& binding : pictureBindings)
        binding.give (loadSkinPicture (binding.picture, pictureScale));

    abCopyButton_->setImage (loadCopyCaption (abButton_->getToggleState() ? 1 : 0));
    savePresetBrowser_->usePictureSet (pictureScale);
    overwritePresetComponent_->usePictureSet (pictureScale);
    alert_->usePictureSet (pictureScale);
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The device scale is known for sure only here (a host or a screen may scale the window on
    // its own); a set that does not fit it is replaced on the next timer tick, not while painting.
    pictureScaleWanted = pictureScaleFor (g.getInternalContext().getPhysicalPixelScaleFactor());

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat());
}

void TrakvelQx7215AudioProcessorEditor::timerCallback()
{
    if (pictureScaleWanted != pictureScale)
        usePictureSet (pictureScaleWanted);

    inputMeter_->setValue (trakvelProcessor.getMeterPeak());
    inputPeak_->setValue (trakvelProcessor.getClipIndicator());

    // Each flag is taken with one exchange, so a flag raised by the audio thread while this tick
    // runs is seen on the next tick rather than cleared unseen.
    if (trakvelProcessor.parametersChanged.exchange (false))
    {
        readControlsFromProcessor();

        if (trakvelProcessor.slotChanged.exchange (false))
            readSlotFromProcessor();

        if (trakvelProcessor.presetChanged.exchange (false))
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
        presetMenu_->setCurrentPreset (trakvelProcessor.getActivePresetPath());
        presetMenu_->checkModified();
        ++presetRefreshCount;
    }
}

void TrakvelQx7215AudioProcessorEditor::readControlsFromProcessor()
{
    bypassButton_->setToggleState (trakvelProcessor.getParameter (kOnBypass) > 0.0f, juce::dontSendNotification);

    for (const auto& binding : knobBindings)
        binding.knob->setValue (trakvelProcessor.getParameter (binding.parameter), juce::dontSendNotification);

    const auto lit = oversamplingIndexFor (trakvelProcessor.getParameter (kOversampling));

    for (size_t i = 0; i < oversamplingButtons_.size(); ++i)
        oversamplingButtons_[i]->setToggleState ((int) i == lit, juce::dontSendNotification);
}

void TrakvelQx7215AudioProcessorEditor::readSlotFromProcessor()
{
    abButton_->setToggleState (trakvelProcessor.getActiveSlot() != 0, juce::dontSendNotification);
    abCopyButton_->setImage (loadCopyCaption (abButton_->getToggleState() ? 1 : 0));
}

juce::Image TrakvelQx7215AudioProcessorEditor::loadCopyCaption (int slot) const
{
    return loadSkinPicture (slot == 1 ? "baCopyImage" : "abCopyImage", pictureScale);
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_.get())
        loadCurrentMenuPreset();
}

void TrakvelQx7215AudioProcessorEditor::loadCurrentMenuPreset()
{
    trakvelProcessor.setActivePresetPath (presetMenu_->getCurrentPresetPath());
    const auto activePath = trakvelProcessor.getActivePresetPath();

    if (presetFiles.load (activePath) == patch::PresetLoadResult::loadedFromNewerVersion)
    {
        alert_->setMessage ("\"" + activePath + "\"\nwas made using a newer version of " + toJuce (identity::kPluginName)
                            + ".\nTo use this preset correctly, please install the newest version from: "
                            + toJuce (identity::kDownloadPage));
        alert_->show (1, DialogIcon::warning);
    }

    trakvelProcessor.presetChanged.store (true);
    trakvelProcessor.parametersChanged.store (true);
    trakvelProcessor.updateHostDisplay();
}

//==============================================================================
void TrakvelQx7215AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& binding : knobBindings)
        if (binding.knob == slider)
            trakvelProcessor.setParameterNotifyingHost (binding.parameter, (float) slider->getValue());

    valueBubble_->controlValueChanged (*slider);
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
        trakvelProcessor.setParameterNotifyingHost (kOnBypass, bypassButton_->getToggleState() ? 1.0f : 0.0f);
    else if (button == aboutShowButton_.get())
        showAboutPanel();

    for (size_t i = 0; i < oversamplingButtons_.size(); ++i)
        if (button == oversamplingButtons_[i].get())
            trakvelProcessor.setParameterNotifyingHost (kOversampling, kOversamplingButtons[i].value);
}

void TrakvelQx7215AudioProcessorEditor::selectSlotFromSwitch()
{
    const auto slot = abButton_->getToggleState() ? 1 : 0;
    const auto caption = loadCopyCaption (slot);
    trakvelProcessor.selectSlot (slot);
    presetMenu_->setCurrentPreset (trakvelProcessor.getPresetPath (slot));
    abCopyButton_->setImage (caption);
}

void TrakvelQx7215AudioProcessorEditor::copyActiveSlotToOther()
{
    // Only the values are copied: the other slot keeps its preset path, and nothing is redrawn.
    const auto active = abButton_->getToggleState() ? 1 : 0;
    trakvelProcessor.copySlot (active, 1 - active);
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
juce::PopupMenu TrakvelQx7215AudioProcessorEditor::createFileMenu (int editorSizePercent)
{
    juce::PopupMenu sizes;

    for (size_t i = 0; i < kEditorSizePercents.size(); ++i)
        sizes.addItem (kEditorSize100 + (int) i, juce::String (kEditorSizePercents[i]) + "%", true,
                       kEditorSizePercents[i] == editorSizePercent);

    juce::PopupMenu menu;
    menu.addItem (kSavePreset, "Save Preset");
    menu.addItem (kSavePresetAs, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (kUserManual, "User Manual");
    menu.addSeparator();
    menu.addItem (kOrvikaWebsite, "Orvika Website");
    menu.addSubMenu ("Editor Size", sizes);
    return menu;
}

void TrakvelQx7215AudioProcessorEditor::showFileMenu()
{
    createFileMenu (editorSizePercent).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()),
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
        case kEditorSize100:
        case kEditorSize150:
        case kEditorSize200: chooseEditorSize (kEditorSizePercents[(size_t) (itemId - kEditorSize100)]); break;
        default:             break;
    }
}

void TrakvelQx7215AudioProcessorEditor::chooseEditorSize (int percent)
{
    // The size is the user's for every new window; one that cannot be stored is not taken.
    if (! saveEditorSizePercent (percent))
    {
        alert_->setMessage ("The editor size could not be stored in \"" + getEditorSettingsFile().getFullPathName()
                            + "\". The editor keeps its size.");
        alert_->show (1, DialogIcon::error);
        return;
    }

    editorSizePercent = percent;
    applyEditorScale();
}

void TrakvelQx7215AudioProcessorEditor::savePreset()
{
    // The active preset path comes from the host's project, so it is outside input: only a file
    // that really lies below the preset root (after resolving ".." and links) is offered for
    // overwriting. Anything else opens the save browser, as for a preset without a file.
    const auto root = getPresetRootFolder();
    const auto path = trakvelProcessor.getActivePresetPath();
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
    overwritePresetComponent_->show (2, DialogIcon::warning);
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
    alert_->show (1, DialogIcon::error);
}
