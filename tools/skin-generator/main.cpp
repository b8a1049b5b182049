// Draws every picture of the Trakvel QX7215 skin and writes them as PNG files named by role
// (backgroundImage.png, ...) into the folder given on the command line.

#include <iostream>

#include "BackgroundPainter.h"
#include "OverlayPainter.h"
#include "StripPainter.h"

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: trakvel-skin-generator <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    skingen::SkinFonts fonts;

    if (const auto missing = fonts.load(); missing.isNotEmpty())
    {
        std::cerr << "cannot load the font " << missing << " (install the fonts with scripts/install-deps.sh)\n";
        return 1;
    }

    const auto bare = skingen::paintBareBackground (fonts);
    auto pictures = skingen::paintControlStrips (bare, fonts);
    pictures.push_back ({ "backgroundImage", skingen::paintBackground (bare, pictures) });
    pictures.push_back ({ "aboutImage", skingen::paintAboutPanel (fonts) });

    for (auto& dialog : skingen::paintDialogPictures (fonts))
        pictures.push_back (std::move (dialog));

    for (const auto& picture : pictures)
    {
        const auto file = folder.getChildFile (picture.identifier + ".png");

        if (! writePng (picture.image, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    std::cout << "wrote " << pictures.size() << " pictures to " << folder.getFullPathName() << "\n";
    return 0;
}
