#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "MessageLabel.h"
#include "widgets/Orvika2StateKickButton.h"
#include "widgets/SkinPictures.h"

/** The in-editor message panel: a message, an icon and one or two buttons over the whole editor,
    drawn from the dialog pictures. While shown it is modal. */
class OrvikaAlertComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    static constexpr int kIconTop = 12;

    static inline const juce::Rectangle<int> kLeftButtonBounds { 16, 328, 132, 51 };
    static inline const juce::Rectangle<int> kRightButtonBounds { 179, 328, 132, 51 };
    static inline const juce::Rectangle<int> kCentreButtonBounds { 97, 328, 132, 51 };
    static inline const juce::Colour kTextColour { 211, 211, 211 };

    explicit OrvikaAlertComponent (const juce::String& panelName);
    ~OrvikaAlertComponent() override;

    /** Puts the text into the message label, without notification. */
    virtual void setMessage (const juce::String& text);

    /** Shows the panel with 1 (centred first button) or 2 buttons and the icon; any other button
        count does nothing. */
    virtual void show (int buttonCount, trakvel::DialogIcon icon);

    /** Shows the text with the first button alone and the error icon. */
    void showError (const juce::String& text);

    /** Leaves the modal state (handing it back to the parent panel when asked to) and hides. */
    virtual void hide();

    /** OK: hides the panel. */
    virtual void onFirstButton();

    /** CANCEL: hides the panel. */
    virtual void onSecondButton();

    /** Whether showing this panel takes the modal state from its parent panel and hiding gives it back. */
    virtual void setReopenParent (bool shouldReopenParent);

    /** Draws the pictures of the set with this many device pixels per skin pixel (see
        SkinPictures.h); the layout stays in skin pixels. */
    void usePictureSet (int newPictureScale);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    trakvel::DialogIcon getIcon() const noexcept { return icon; }
    const juce::Image& getIconImage() const noexcept { return iconImage; }
    juce::String getMessage() const { return titleText_->getText(); }

    /** Where `paint` draws the icon, in skin pixels: centred horizontally (half the width rounded
        to even), y 12. */
    juce::Point<int> getIconPosition() const;

private:
    void loadPictures();

    int pictureScale;
    juce::Image backgroundImage;
    juce::Image iconImage;
    trakvel::DialogIcon icon = trakvel::DialogIcon::warning;
    bool reopenParent = false;

    std::unique_ptr<MessageLabel> titleText_;
    std::unique_ptr<Orvika2StateKickButton> firstButton_, secondButton_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaAlertComponent)
};
