#include "OrvikaNewFolderComponent.h"

#include "PanelModalState.h"
#include "core/PortableNames.h"
#include "widgets/SkinPictures.h"

using namespace trakvel;

namespace
{
const juce::Rectangle<int> kNameBoxBounds { 23, 250, 280, 24 };
} // namespace

OrvikaNewFolderComponent::OrvikaNewFolderComponent (const juce::String& panelName, juce::FileBrowserComponent& browser,
                                                    const juce::String& prompt)
    : juce::Component (panelName), pictureScale (kStandardPictureScale), targetBrowser (browser)
{
    titleText_ = std::make_unique<MessageLabel> ("titleText_", prompt);
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, OrvikaAlertComponent::kTextColour);
    addAndMakeVisible (*titleText_);

    textEditor_ = std::make_unique<juce::TextEditor> ("textEditor_");
    textEditor_->setMultiLine (false);
    textEditor_->setBounds (kNameBoxBounds);
    addAndMakeVisible (*textEditor_);
    textEditor_->addListener (this);

    okButton_ = std::make_unique<Orvika2StateKickButton> ("OK");
    okButton_->setBounds (OrvikaAlertComponent::kLeftButtonBounds);
    addAndMakeVisible (*okButton_);
    okButton_->addListener (this);

    cancelButton_ = std::make_unique<Orvika2StateKickButton> ("CANCEL");
    cancelButton_->setBounds (OrvikaAlertComponent::kRightButtonBounds);
    addAndMakeVisible (*cancelButton_);
    cancelButton_->addListener (this);

    loadPictures();
    setSize (skinBoundsOf (backgroundImage).getWidth(), skinBoundsOf (backgroundImage).getHeight());
    titleText_->setBoundsRelative (0.0f, 0.3f, 1.0f, 0.3f);

    alertComponent_ = std::make_unique<OrvikaAlertComponent> ("alertComponent_");
    alertComponent_->setReopenParent (true);
    addChildComponent (*alertComponent_);
    alertComponent_->setBounds (getLocalBounds());

    setVisible (false);
}

OrvikaNewFolderComponent::~OrvikaNewFolderComponent()
{
    stopTimer();
}

void OrvikaNewFolderComponent::setReopenParent (bool shouldReopenParent) { reopenParent = shouldReopenParent; }

void OrvikaNewFolderComponent::usePictureSet (int newPictureScale)
{
    if (newPictureScale == pictureScale)
        return;

    pictureScale = newPictureScale;
    loadPictures();
    alertComponent_->usePictureSet (pictureScale);
    repaint();
}

void OrvikaNewFolderComponent::loadPictures()
{
    backgroundImage = loadSkinPicture ("alertPanelImage", pictureScale);
    okButton_->setImage (loadDialogButtonPicture (DialogButton::ok, pictureScale));
    cancelButton_->setImage (loadDialogButtonPicture (DialogButton::cancel, pictureScale));
}

void OrvikaNewFolderComponent::show()
{
    takePanelModalState (*this, reopenParent);
    textEditor_->clear(); // no undo step, and the undo history is cleared
    setVisible (true);
    // The name box takes the keyboard at once, so the user can type the name straight away.
    textEditor_->grabKeyboardFocus();
    timerCallback();
    startTimer (kTimerIntervalMs);
}

void OrvikaNewFolderComponent::hide()
{
    stopTimer();
    releasePanelModalState (*this, reopenParent);
}

void OrvikaNewFolderComponent::timerCallback()
{
    setDialogButtonActive (*okButton_, textEditor_->getText().isNotEmpty());
}

void OrvikaNewFolderComponent::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        drawSkinPicture (g, backgroundImage, {});
}

void OrvikaNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton_.get())
        createFolderFromName();
    else if (button == cancelButton_.get())
        hide();
}

void OrvikaNewFolderComponent::createFolderFromName()
{
    // The conversion drops the reserved characters; what Windows still cannot store (control
    // characters, a trailing dot or space, a device name) is refused on every platform.
    const auto name = juce::File::createLegalFileName (textEditor_->getText());

    if (name.isEmpty())
        return;

    if (! isStorableName (name))
    {
        showWarning (kUnstorableNameMessage);
        return;
    }

    // Joined as text: the framework's child-file rule would take a name starting with "~" for a
    // home folder on Linux.
    const juce::File target (juce::File::addTrailingSeparator (targetBrowser.getRoot().getFullPathName()) + name);

    if (target.exists())
        showWarning (kExistsMessage);
    else if (! target.createDirectory().wasOk())
        showWarning (kFailedMessage);
    else
    {
        targetBrowser.refresh();
        hide();
    }
}

void OrvikaNewFolderComponent::showWarning (const juce::String& message)
{
    alertComponent_->setMessage (message);
    alertComponent_->show (1, DialogIcon::warning);
}

void OrvikaNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&) { okButton_->triggerClick(); }

void OrvikaNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&) { cancelButton_->triggerClick(); }
