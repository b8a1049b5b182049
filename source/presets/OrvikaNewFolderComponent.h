#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "OrvikaAlertComponent.h"

/** Asks for a folder name and creates that folder inside the current folder of a file browser.
    Enter in the name box acts as OK, Escape as CANCEL; a name Windows cannot store, an existing
    name or a failed creation is reported in its own alert and the panel stays open for another
    try. */
class OrvikaNewFolderComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 public juce::Timer
{
public:
    static constexpr int kTimerIntervalMs = 200;
    static inline const juce::String kExistsMessage { "The folder name already exist! Try different name." };
    static inline const juce::String kFailedMessage { "Couldn't create the folder! Try different name." };

    /** For a folder or preset name that Windows cannot store (PortableNames.h); preset folders move
        between machines, so such names are refused on every platform. */
    static inline const juce::String kUnstorableNameMessage { "Windows can't store this name! Try different name." };

    /** `browser` (not owned) is the one whose current folder receives the new folder. */
    OrvikaNewFolderComponent (const juce::String& panelName, juce::FileBrowserComponent& browser, const juce::String& prompt);
    ~OrvikaNewFolderComponent() override;

    virtual void setReopenParent (bool shouldReopenParent);

    /** Draws the pictures (its alert's too) of the set with this many device pixels per skin
        pixel (see SkinPictures.h); the layout stays in skin pixels. */
    void usePictureSet (int newPictureScale);

    /** Shows the panel modal with an empty name box. */
    virtual void show();

    /** Leaves the modal state (handing it back to the parent panel when asked to) and hides. */
    virtual void hide();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void timerCallback() override;

private:
    void createFolderFromName();
    void showWarning (const juce::String& message);
    void loadPictures();

    int pictureScale;
    juce::Image backgroundImage;
    juce::FileBrowserComponent& targetBrowser;
    bool reopenParent = false;

    std::unique_ptr<MessageLabel> titleText_;
    std::unique_ptr<juce::TextEditor> textEditor_;
    std::unique_ptr<Orvika2StateKickButton> okButton_, cancelButton_;
    std::unique_ptr<OrvikaAlertComponent> alertComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaNewFolderComponent)
};
