#include "SkinPictures.h"

#include <TrakvelSkin.h>

namespace trakvel
{
juce::Image loadSkinPicture (const juce::String& identifier)
{
    int size = 0;
    const auto* data = TrakvelSkin::getNamedResource ((identifier + "_png").toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    juce::MemoryInputStream stream (data, (size_t) size, false);
    return juce::ImageFileFormat::loadFrom (stream);
}

juce::Image loadDialogButtonPicture (int buttonCode)
{
    switch (buttonCode)
    {
        case 3:
        case 4: return loadSkinPicture ("cancelButtonImage");
        case 5: return loadSkinPicture ("saveButtonImage");
        case 8: return loadSkinPicture ("newFolderButtonImage");
        case 10: return loadSkinPicture ("overwriteButtonImage");
        default: return loadSkinPicture ("okButtonImage");
    }
}

juce::Image loadDialogIconPicture (int iconCode)
{
    switch (iconCode)
    {
        case 3: return loadSkinPicture ("successIconImage");
        case 4: return loadSkinPicture ("errorIconImage");
        default: return loadSkinPicture ("warningIconImage");
    }
}

juce::Image loadDialogTitlePicture (int titleMode)
{
    return titleMode == 1 ? loadSkinPicture ("saveAsTitleImage") : juce::Image();
}
} // namespace trakvel
