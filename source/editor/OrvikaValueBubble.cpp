#include "OrvikaValueBubble.h"

namespace
{
// The skin's caption yellow (the type labels), on the bubble picture's dark card.
const juce::Colour kTextColour { 0xfff6c431 };
constexpr float kTextHeight = 13.0f;
constexpr int kTextMargin = 6;
constexpr float kNarrowestText = 0.75f;
} // namespace

OrvikaValueBubble::OrvikaValueBubble (const juce::String& bubbleName, TextSource textOfControl)
    : juce::Component (bubbleName), textOf (std::move (textOfControl))
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void OrvikaValueBubble::setImage (const juce::Image& newImage)
{
    picture.take (newImage, 1);
    setSize (picture.frameWidth, picture.frameHeight);
    repaint();
}

void OrvikaValueBubble::show (OrvikaKnob& control)
{
    stopTimer();
    shown = &control;
    placeBeside (control);
    refreshText();
    setVisible (true);
}

void OrvikaValueBubble::release()
{
    if (getShownControl() != nullptr)
        startTimer (kHideDelayMs);
}

void OrvikaValueBubble::showBriefly (OrvikaKnob& control)
{
    show (control);
    release();
}

void OrvikaValueBubble::controlValueChanged (juce::Slider& control)
{
    if (getShownControl() == &control)
        refreshText();
}

void OrvikaValueBubble::hideNow()
{
    stopTimer();
    setVisible (false);
    shown = nullptr;
}

void OrvikaValueBubble::paint (juce::Graphics& g)
{
    picture.draw (g, 0, getLocalBounds());
    g.setColour (kTextColour);
    g.setFont (juce::Font (kTextHeight, juce::Font::bold));
    g.drawFittedText (text, getLocalBounds().reduced (kTextMargin, 0), juce::Justification::centred, 1, kNarrowestText);
}

void OrvikaValueBubble::timerCallback() { hideNow(); }

void OrvikaValueBubble::placeBeside (OrvikaKnob& control)
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    const auto anchor = parent->getLocalArea (&control, control.getPictureArea());
    auto bounds = getLocalBounds().withCentre ({ anchor.getCentreX(), 0 }).withY (anchor.getY() - kGapToControl - getHeight());

    if (bounds.getY() < 0)
        bounds.setY (anchor.getBottom() + kGapToControl);

    setBounds (bounds.constrainedWithin (parent->getLocalBounds()));
}

void OrvikaValueBubble::refreshText()
{
    if (shown == nullptr)
        return;

    if (auto newText = textOf (*shown); newText != text)
    {
        text = newText;
        repaint();
    }
}
