#include "OrvikaSplashScreen.h"

#include "widgets/SkinPictures.h"

namespace
{
const juce::Rectangle<int> kVersionLabelBounds { 150, 133, 100, 16 };
const juce::Colour kVersionTextColour { 211, 211, 211 };
} // namespace

OrvikaSplashScreen::OrvikaSplashScreen() : aboutImage (trakvel::loadSkinPicture ("aboutImage"))
{
    setSize (trakvel::skinBoundsOf (aboutImage).getWidth(), trakvel::skinBoundsOf (aboutImage).getHeight());

    versionLabel_ = std::make_unique<juce::Label> ("versionLabel_", juce::String());
    versionLabel_->setJustificationType (juce::Justification::bottomLeft);
    versionLabel_->setColour (juce::Label::textColourId, kVersionTextColour);
    versionLabel_->setBounds (kVersionLabelBounds);
    addAndMakeVisible (*versionLabel_);

    setVisible (false);
}

void OrvikaSplashScreen::setImage (const juce::Image& newImage)
{
    aboutImage = newImage;
    repaint();
}

void OrvikaSplashScreen::mouseDown (const juce::MouseEvent&) { hidePanel(); }

void OrvikaSplashScreen::paint (juce::Graphics& g)
{
    if (aboutImage.isValid())
        g.drawImage (aboutImage, getLocalBounds().toFloat());
}

void OrvikaSplashScreen::showPanel()
{
    if (! isCurrentlyModal (false))
        enterModalState (true, nullptr, false);

    setVisible (true);
}

void OrvikaSplashScreen::hidePanel()
{
    exitModalState (0);
    setVisible (false);
}
