#include "SkinPictures.h"

#include <TrakvelSkin.h>

namespace trakvel
{
namespace
{
const juce::Identifier kPictureScaleProperty { "pictureScale" };
} // namespace

juce::String skinPictureFileStem (const juce::String& identifier, int pictureScale)
{
    return pictureScale == kStandardPictureScale ? identifier : identifier + "_" + juce::String (pictureScale) + "x";
}

juce::Image loadSkinPicture (const juce::String& identifier, int pictureScale)
{
    int size = 0;
    const auto* data = TrakvelSkin::getNamedResource ((skinPictureFileStem (identifier, pictureScale) + "_png").toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    juce::MemoryInputStream stream (data, (size_t) size, false);
    auto picture = juce::ImageFileFormat::loadFrom (stream);

    if (picture.isValid())
        picture.getProperties()->set (kPictureScaleProperty, pictureScale);

    return picture;
}

int pictureScaleOf (const juce::Image& picture)
{
    if (! picture.isValid())
        return kStandardPictureScale;

    return juce::jmax (1, (int) picture.getProperties()->getWithDefault (kPictureScaleProperty, kStandardPictureScale));
}

juce::Rectangle<int> skinBoundsOf (const juce::Image& picture)
{
    const auto scale = pictureScaleOf (picture);
    return { picture.getWidth() / scale, picture.getHeight() / scale };
}

int pictureScaleFor (float deviceScale)
{
    return deviceScale > 1.0f ? kSharpPictureScale : kStandardPictureScale;
}

void drawSkinPicture (juce::Graphics& g, const juce::Image& picture, juce::Point<int> topLeft)
{
    const auto reduction = 1.0f / (float) pictureScaleOf (picture);
    g.drawImageTransformed (picture, juce::AffineTransform::scale (reduction).translated (topLeft.toFloat()));
}

juce::Image loadDialogButtonPicture (DialogButton button, int pictureScale)
{
    switch (button)
    {
        case DialogButton::cancel: return loadSkinPicture ("cancelButtonImage", pictureScale);
        case DialogButton::save: return loadSkinPicture ("saveButtonImage", pictureScale);
        case DialogButton::newFolder: return loadSkinPicture ("newFolderButtonImage", pictureScale);
        case DialogButton::overwrite: return loadSkinPicture ("overwriteButtonImage", pictureScale);
        case DialogButton::ok: break;
    }

    return loadSkinPicture ("okButtonImage", pictureScale);
}

juce::Image loadDialogIconPicture (DialogIcon icon, int pictureScale)
{
    switch (icon)
    {
        case DialogIcon::success: return loadSkinPicture ("successIconImage", pictureScale);
        case DialogIcon::error: return loadSkinPicture ("errorIconImage", pictureScale);
        case DialogIcon::warning: break;
    }

    return loadSkinPicture ("warningIconImage", pictureScale);
}

juce::Image loadDialogTitlePicture (DialogTitle title, int pictureScale)
{
    return title == DialogTitle::saveAs ? loadSkinPicture ("saveAsTitleImage", pictureScale) : juce::Image();
}
} // namespace trakvel
