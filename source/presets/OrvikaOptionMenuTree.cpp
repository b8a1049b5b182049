#include "OrvikaOptionMenuTree.h"

#include <algorithm>

#include "GlyphFallback.h"
#include "NameOrder.h"
#include "PresetFiles.h"
#include "PresetRootCheck.h"
#include "core/PresetLocations.h"

OrvikaOptionMenuTree::OrvikaOptionMenuTree (const juce::String& panelName)
    : juce::Label (panelName, juce::String()),
      rootFolderPath (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName())
{
    setJustificationType (juce::Justification::centred);
    setEditable (false, false);
}

OrvikaOptionMenuTree::~OrvikaOptionMenuTree() = default;

void OrvikaOptionMenuTree::setRootFolder (const juce::String& path) { rootFolderPath = trakvel::withPlatformSeparators (path); }

void OrvikaOptionMenuTree::setWildcard (const juce::String& pattern) { wildcard = pattern; }

void OrvikaOptionMenuTree::setRecursive (bool shouldRecurse) { recursive = shouldRecurse; }

juce::String OrvikaOptionMenuTree::getCurrentPresetPath() const { return currentPresetPath; }

int OrvikaOptionMenuTree::getCurrentItemId() const { return currentItemId; }

juce::String OrvikaOptionMenuTree::getItemFile (int index) const { return itemPaths[index]; }

juce::String OrvikaOptionMenuTree::getItemName (int index) const { return itemNames[index]; }

int OrvikaOptionMenuTree::getNextItemId() const { return nextItemId; }

juce::File OrvikaOptionMenuTree::getRoot() const
{
    return juce::File::isAbsolutePath (rootFolderPath) ? juce::File (rootFolderPath) : juce::File();
}

juce::PopupMenu OrvikaOptionMenuTree::getRootMenu() const { return menus.empty() ? juce::PopupMenu() : menus.back(); }

bool OrvikaOptionMenuTree::isSelectableItem (int id) const
{
    return id > 0 && id <= getNumItems() && itemPaths[0].isNotEmpty();
}

juce::String OrvikaOptionMenuTree::relativePathOf (const juce::String& fullPath) const
{
    return trakvel::pathBelowRoot (rootFolderPath, fullPath);
}

juce::Array<juce::File> OrvikaOptionMenuTree::sortedByName (juce::Array<juce::File> files, NameShown shown)
{
    // Files are ordered by the name the label shows, so "Lead" comes before "Lead 2".
    const auto key = [shown] (const juce::File& f) { return shown == NameShown::withoutExtension ? f.getFileNameWithoutExtension() : f.getFileName(); };

    std::sort (files.begin(), files.end(),
               [&key] (const juce::File& a, const juce::File& b)
               {
                   const auto byName = trakvel::compareNames (key (a), key (b));
                   return byName != 0 ? byName < 0 : trakvel::comesBeforeByName (a.getFileName(), b.getFileName());
               });
    return files;
}

juce::PopupMenu::Options OrvikaOptionMenuTree::menuOptions()
{
    return juce::PopupMenu::Options().withTargetComponent (this).withMaximumNumColumns (kMaxMenuColumns);
}

//==============================================================================
bool OrvikaOptionMenuTree::rebuild()
{
    itemPaths.clear();
    itemNames.clear();
    menus.clear();
    nextItemId = 1;

    bool found = false;

    if (const auto root = getRoot(); root != juce::File())
    {
        std::vector<std::string> openFolders;
        buildMenuOf (root, found, openFolders);
    }

    currentPresetFound = found;
    return found;
}

void OrvikaOptionMenuTree::buildMenuOf (const juce::File& folder, bool& found, std::vector<std::string>& openFolders)
{
    openFolders.push_back (trakvel::canonicalPathOf (folder));

    struct SubMenu
    {
        juce::String title;
        size_t menuIndex;
    };

    std::vector<SubMenu> subMenus;

    if (recursive)
    {
        for (const auto& subFolder : sortedByName (folder.findChildFiles (juce::File::findDirectories, false), NameShown::whole))
        {
            if (std::find (openFolders.begin(), openFolders.end(), trakvel::canonicalPathOf (subFolder)) != openFolders.end())
                continue;

            buildMenuOf (subFolder, found, openFolders);
            subMenus.push_back ({ subFolder.getFileName(), menus.size() - 1 });
        }
    }

    juce::PopupMenu menu;

    for (const auto& subMenu : subMenus)
        menu.addSubMenu (subMenu.title, menus[subMenu.menuIndex]);

    const auto currentFullPath = trakvel::resolvePresetPath (currentPresetPath, getRoot()).getFullPathName();

    for (const auto& file : sortedByName (folder.findChildFiles (juce::File::findFiles, false, wildcard), NameShown::withoutExtension))
    {
        const auto id = nextItemId++;
        const auto ticked = file.getFullPathName() == currentFullPath;

        if (ticked)
        {
            found = true;
            currentItemId = id;
        }

        menu.addItem (id, file.getFileName(), true, ticked);
        itemPaths.add (file.getFullPathName());
        itemNames.add (file.getFileNameWithoutExtension());
    }

    menus.push_back (std::move (menu));
    openFolders.pop_back();
}

//==============================================================================
void OrvikaOptionMenuTree::setCurrentPreset (const juce::String& relativePath)
{
    currentPresetPath = trakvel::withPlatformSeparators (relativePath);

    if (rebuild())
        setText (itemNames[currentItemId - 1], juce::dontSendNotification);
}

void OrvikaOptionMenuTree::selectItem (int id)
{
    if (! isSelectableItem (id))
        return;

    currentItemId = id;
    currentPresetPath = relativePathOf (itemPaths[id - 1]);
    setText (itemNames[id - 1], juce::dontSendNotification);
}

void OrvikaOptionMenuTree::nextPreset()
{
    if (getNumItems() > 0)
        selectItem (currentItemId < getNumItems() ? currentItemId + 1 : 1);
}

void OrvikaOptionMenuTree::previousPreset()
{
    if (getNumItems() > 0)
        selectItem (currentItemId > 1 ? currentItemId - 1 : getNumItems());
}

//==============================================================================
void OrvikaOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuild();

    if (menus.empty())
        return;

    auto rootMenu = getRootMenu();
    rootMenu.setLookAndFeel (&menuLookAndFeel);
    rootMenu.showMenuAsync (menuOptions(),
                                 [safeThis = juce::Component::SafePointer<OrvikaOptionMenuTree> (this)] (int chosenId)
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->handleMenuChoice (chosenId);
                                 });
}

void OrvikaOptionMenuTree::paint (juce::Graphics& g)
{
    if (! trakvel::GlyphFallback::system().drawLabel (g, *this))
        juce::Label::paint (g);
}

void OrvikaOptionMenuTree::handleMenuChoice (int chosenId)
{
    if (! isSelectableItem (chosenId))
        return;

    currentItemId = chosenId;
    currentPresetPath = relativePathOf (itemPaths[chosenId - 1]);
    const auto name = itemNames[chosenId - 1];

    if (currentPresetPath != lastChosenPath)
    {
        callChangeListeners();
        lastChosenPath = currentPresetPath;
        setText (name, juce::dontSendNotification);
    }
    else
    {
        setText (name, juce::sendNotificationSync);
    }
}
