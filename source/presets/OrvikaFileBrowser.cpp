#include "OrvikaFileBrowser.h"

#include "GlyphFallback.h"
#include "PanelModalState.h"
#include "widgets/SkinPictures.h"

using namespace trakvel;

namespace
{
constexpr int kPanelWidth = 325;
constexpr int kPanelHeight = 500;
} // namespace

int OrvikaFileBrowser::flagsForType (BrowserType type)
{
    using F = juce::FileBrowserComponent;

    switch (type)
    {
        case BrowserType::openFile:            return F::openMode | F::canSelectFiles;
        case BrowserType::openFiles:           return F::openMode | F::canSelectFiles | F::canSelectMultipleItems;
        case BrowserType::openFilesOrFolders:  return F::openMode | F::canSelectFiles | F::canSelectDirectories | F::canSelectMultipleItems;
        case BrowserType::chooseFolder:        return F::openMode | F::canSelectDirectories;
        case BrowserType::saveFile:            break;
    }

    return F::saveMode | F::canSelectFiles | F::warnAboutOverwriting;
}

OrvikaFileBrowser::OrvikaFileBrowser (const juce::String& panelName, const juce::File& location, const juce::String& pattern,
                                      BrowserType type, DialogTitle titleShown, DialogButton button)
    : juce::Component (panelName),
      wildcard (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialLocation (location),
      browserType (type),
      title (titleShown),
      actionButton (button),
      pictureScale (kStandardPictureScale)
{
    build (flagsForType (browserType));

    setVisible (false);
}

OrvikaFileBrowser::~OrvikaFileBrowser()
{
    stopTimer();
    fileBrowser_->removeListener (this);
}

void OrvikaFileBrowser::build (int browserFlags)
{
    using F = juce::FileBrowserComponent;
    const auto filesSelectable = (browserFlags & F::canSelectFiles) != 0;
    const auto foldersSelectable = (browserFlags & F::canSelectDirectories) != 0;
    fileFilter = std::make_unique<juce::WildcardFileFilter> (filesSelectable ? wildcard : juce::String(),
                                                             foldersSelectable ? juce::String ("*") : juce::String(),
                                                             juce::String());

    setSize (kPanelWidth, kPanelHeight);

    titleText_ = std::make_unique<juce::Label> ("titleText_", juce::String());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, OrvikaAlertComponent::kTextColour);
    addAndMakeVisible (*titleText_);

    initialFolderPending = ! initialLocation.isDirectory();
    fileBrowser_ = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialLocation, fileFilter.get(), nullptr);
    fileBrowser_->setBounds (kBrowserBounds);
    fileBrowser_->addListener (this);
    fileBrowser_->setColour (juce::Label::textColourId, OrvikaAlertComponent::kTextColour);

    if (auto* list = dynamic_cast<juce::Component*> (fileBrowser_->getDisplayComponent()))
        list->setLookAndFeel (&listLookAndFeel);

    for (auto* child : fileBrowser_->getChildren())
    {
        if (auto* folderBox = dynamic_cast<juce::ComboBox*> (child))
            folderBox->setLookAndFeel (&listLookAndFeel);

        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
        {
            fileNameBox = box;
            fileNameFont = box->getFont();
        }
    }

    // A label takes its colour from itself or the look-and-feel, never from its parent, so the
    // browser's own labels ("file:") are given the light grey one by one.
    for (auto* child : fileBrowser_->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setColour (juce::Label::textColourId, OrvikaAlertComponent::kTextColour);

    addAndMakeVisible (*fileBrowser_);

    const auto addButton = [this] (std::unique_ptr<Orvika2StateKickButton>& button, const char* name, juce::Rectangle<int> bounds)
    {
        button = std::make_unique<Orvika2StateKickButton> (name);
        button->setBounds (bounds);
        addAndMakeVisible (*button);
        button->addListener (this);
    };

    addButton (actionButton_, "OK", kActionButtonBounds);
    addButton (cancelButton_, "CANCEL", kCancelButtonBounds);

    if (browserType == BrowserType::saveFile)
    {
        addButton (newFolderButton_, "New Folder", kNewFolderButtonBounds);
        newFolderComponent_ = std::make_unique<OrvikaNewFolderComponent> ("newFolderComponent_", *fileBrowser_, kNewFolderPrompt);
        newFolderComponent_->setReopenParent (true);
        addChildComponent (*newFolderComponent_);
    }

    loadPictures();
}

void OrvikaFileBrowser::usePictureSet (int newPictureScale)
{
    if (newPictureScale == pictureScale)
        return;

    pictureScale = newPictureScale;
    loadPictures();

    if (newFolderComponent_ != nullptr)
        newFolderComponent_->usePictureSet (pictureScale);

    repaint();
}

void OrvikaFileBrowser::loadPictures()
{
    backgroundImage = loadSkinPicture ("browserPanelImage", pictureScale);
    titleImage = loadDialogTitlePicture (title, pictureScale);
    actionButton_->setImage (loadDialogButtonPicture (actionButton, pictureScale));
    cancelButton_->setImage (loadDialogButtonPicture (DialogButton::cancel, pictureScale));

    if (newFolderButton_ != nullptr)
        newFolderButton_->setImage (loadDialogButtonPicture (DialogButton::newFolder, pictureScale));
}

void OrvikaFileBrowser::show()
{
    takePanelModalState (*this, reopenParent);

    titleText_->setBoundsRelative (0.0f, 0.01f, 1.0f, 0.1f);

    if (initialFolderPending && initialLocation.isDirectory())
    {
        fileBrowser_->setRoot (initialLocation);
        initialFolderPending = false;
    }

    fileBrowser_->refresh();
    fileBrowser_->setFileName ({});
    fileBrowser_->deselectAllFiles();

    if (newFolderComponent_ != nullptr)
        newFolderComponent_->setBounds (0, 0, kPanelWidth, kPanelHeight);

    setVisible (true);
    timerCallback();
    startTimer (kTimerIntervalMs);
}

void OrvikaFileBrowser::hide()
{
    stopTimer();
    releasePanelModalState (*this, reopenParent);
}

void OrvikaFileBrowser::onAction() { hide(); }

void OrvikaFileBrowser::onCancel() { hide(); }

void OrvikaFileBrowser::openNewFolderPanel()
{
    if (newFolderComponent_ != nullptr && fileBrowser_->getRoot().isDirectory())
        newFolderComponent_->show();
}

void OrvikaFileBrowser::setReopenParent (bool shouldReopenParent) { reopenParent = shouldReopenParent; }

juce::File OrvikaFileBrowser::getChosenFile() const
{
    return fileBrowser_->getSelectedFile (0);
}

void OrvikaFileBrowser::timerCallback()
{
    if (browserType == BrowserType::saveFile)
    {
        setDialogButtonActive (*actionButton_, fileBrowser_->currentFileIsValid());
    }
    else if (browserType == BrowserType::openFile)
    {
        const auto first = getChosenFile();
        setDialogButtonActive (*actionButton_, first.existsAsFile());
    }
}

void OrvikaFileBrowser::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat());

    if (titleImage.isValid())
        drawSkinPicture (g, titleImage, {});
}

void OrvikaFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == actionButton_.get())
        onAction();
    else if (button == cancelButton_.get())
        onCancel();
    else if (button == newFolderButton_.get())
        openNewFolderPanel();
}

void OrvikaFileBrowser::selectionChanged()
{
    if (fileNameBox == nullptr)
        return;

    if (const auto wanted = GlyphFallback::system().fontShowing (fileNameBox->getText(), fileNameFont); wanted != fileNameBox->getFont())
        fileNameBox->applyFontToAllText (wanted);
}

void OrvikaFileBrowser::fileDoubleClicked (const juce::File&)
{
    actionButton_->triggerClick();
}
