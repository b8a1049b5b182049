#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "GlyphFallbackLookAndFeel.h"
#include "OrvikaNewFolderComponent.h"
#include "widgets/SkinPictures.h"

/** A file browser panel over the whole editor: a title picture above the framework's file browser,
    an action button and a cancel button, and for saving a "New Folder" button with its panel.
    While shown it is modal and re-evaluates its buttons every 200 ms. */
class OrvikaFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    /** What the browser chooses. */
    enum class BrowserType
    {
        openFile,
        openFiles,
        openFilesOrFolders,
        chooseFolder,
        saveFile
    };

    static constexpr int kTimerIntervalMs = 200;
    static inline const juce::String kNewFolderPrompt { "Please enter the name of the new folder:" };
    static inline const juce::Rectangle<int> kBrowserBounds { 12, 80, 300, 275 };
    static inline const juce::Rectangle<int> kActionButtonBounds { 179, 357, 132, 51 };
    static inline const juce::Rectangle<int> kCancelButtonBounds { 179, 407, 132, 51 };
    static inline const juce::Rectangle<int> kNewFolderButtonBounds { 16, 357, 132, 51 };

    /** The framework browser flags of a browser type. */
    static int flagsForType (BrowserType browserType);

    OrvikaFileBrowser (const juce::String& panelName, const juce::File& initialLocation, const juce::String& wildcard,
                       BrowserType browserType, trakvel::DialogTitle title, trakvel::DialogButton actionButton);
    ~OrvikaFileBrowser() override;

    /** Shows the panel modal with a fresh listing, an empty file-name box and no selection. The
        browser stays in the folder it showed last; the first showing opens the initial location
        even when that folder was only created after the panel. */
    virtual void show();

    /** Leaves the modal state (handing it back to the parent panel when asked to), hides and stops
        the button timer. */
    virtual void hide();

    /** The action button: hides the panel. */
    virtual void onAction();

    /** The cancel button: hides the panel. */
    virtual void onCancel();

    /** Shows the new-folder panel when the browser's current folder exists. */
    virtual void openNewFolderPanel();

    virtual void setReopenParent (bool shouldReopenParent);

    /** Draws the pictures (its new-folder panel's too) of the set with this many device pixels per
        skin pixel (see SkinPictures.h); the layout stays in skin pixels. */
    void usePictureSet (int newPictureScale);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    /** The file-name box changed (typed, or a file chosen in the list): a name in a script the
        box's font lacks is shown in a system font that has it. */
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    juce::String getWildcard() const { return wildcard; }

protected:
    /** Creates the children for the framework flags; called once by the constructor. */
    virtual void build (int browserFlags);

    /** The framework browser's current file: its folder joined with the file-name box. */
    juce::File getChosenFile() const;

    // Declared before the framework browser whose file list uses it, so it outlives the list.
    GlyphFallbackListLookAndFeel listLookAndFeel;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser_;
    juce::TextEditor* fileNameBox = nullptr; // the framework browser's own, not owned
    juce::Font fileNameFont;
    std::unique_ptr<Orvika2StateKickButton> actionButton_, cancelButton_, newFolderButton_;
    std::unique_ptr<OrvikaNewFolderComponent> newFolderComponent_;

private:
    /** Loads the pictures of the current set. */
    void loadPictures();

    juce::String wildcard;
    juce::File initialLocation;
    BrowserType browserType;
    trakvel::DialogTitle title;
    trakvel::DialogButton actionButton;
    bool reopenParent = false;
    int pictureScale;

    // The framework browser starts in the parent of an initial folder that does not exist yet;
    // such a browser moves to the initial folder on the first showing that finds it.
    bool initialFolderPending = false;

    juce::Image backgroundImage;
    juce::Image titleImage;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaFileBrowser)
};
