#include "OrvikaAlertComponent.h"

#include <cmath>

#include "PanelModalState.h"
#include "widgets/SkinPictures.h"

using namespace trakvel;

OrvikaAlertComponent::OrvikaAlertComponent (const juce::String& panelName)
    : juce::Component (panelName), pictureScale (kStandardPictureScale)
{
    titleText_ = std::make_unique<MessageLabel> ("titleText_", juce::String());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, kTextColour);
    addAndMakeVisible (*titleText_);

    firstButton_ = std::make_unique<Orvika2StateKickButton> ("OK");
    firstButton_->setBounds (kLeftButtonBounds);
    addAndMakeVisible (*firstButton_);
    firstButton_->addListener (this);

    secondButton_ = std::make_unique<Orvika2StateKickButton> ("CANCEL");
    secondButton_->setBounds (kRightButtonBounds);
    addAndMakeVisible (*secondButton_);
    secondButton_->addListener (this);

    loadPictures();
    setSize (skinBoundsOf (backgroundImage).getWidth(), skinBoundsOf (backgroundImage).getHeight());
    setVisible (false);
}

OrvikaAlertComponent::~OrvikaAlertComponent() = default;

void OrvikaAlertComponent::setMessage (const juce::String& text)
{
    titleText_->setText (text, juce::dontSendNotification);
}

void OrvikaAlertComponent::show (int buttonCount, DialogIcon newIcon)
{
    if (buttonCount != 1 && buttonCount != 2)
        return;

    takePanelModalState (*this, reopenParent);

    if (newIcon != icon)
    {
        icon = newIcon;
        iconImage = loadDialogIconPicture (icon, pictureScale);
    }

    titleText_->setBoundsRelative (0.1f, 0.3f, 0.8f, 0.4f);

    if (buttonCount == 2)
    {
        firstButton_->setBounds (kLeftButtonBounds);
        secondButton_->setBounds (kRightButtonBounds);
        secondButton_->setVisible (true);
    }
    else
    {
        firstButton_->setBounds (kCentreButtonBounds);
        secondButton_->setVisible (false);
    }

    setVisible (true);
    repaint();
}

void OrvikaAlertComponent::showError (const juce::String& text)
{
    setMessage (text);
    show (1, DialogIcon::error);
}

void OrvikaAlertComponent::hide() { releasePanelModalState (*this, reopenParent); }

void OrvikaAlertComponent::onFirstButton() { hide(); }

void OrvikaAlertComponent::onSecondButton() { hide(); }

void OrvikaAlertComponent::setReopenParent (bool shouldReopenParent) { reopenParent = shouldReopenParent; }

void OrvikaAlertComponent::usePictureSet (int newPictureScale)
{
    if (newPictureScale == pictureScale)
        return;

    pictureScale = newPictureScale;
    loadPictures();
    repaint();
}

void OrvikaAlertComponent::loadPictures()
{
    backgroundImage = loadSkinPicture ("alertPanelImage", pictureScale);
    iconImage = loadDialogIconPicture (icon, pictureScale);
    firstButton_->setImage (loadDialogButtonPicture (DialogButton::ok, pictureScale));
    secondButton_->setImage (loadDialogButtonPicture (DialogButton::cancel, pictureScale));
}

juce::Point<int> OrvikaAlertComponent::getIconPosition() const
{
    const auto halfWidth = (int) std::nearbyint (getWidth() / 2.0);
    return { halfWidth - skinBoundsOf (iconImage).getWidth() / 2, kIconTop };
}

void OrvikaAlertComponent::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat());

    if (iconImage.isValid())
        drawSkinPicture (g, iconImage, getIconPosition());
}

void OrvikaAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == firstButton_.get())
        onFirstButton();
    else if (button == secondButton_.get())
        onSecondButton();
}
