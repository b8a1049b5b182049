// Draws every picture of the Trakvel QX7215 skin and writes them as PNG files named by role
// (backgroundImage.png, ...) into the folder given on the command line: the standard set, and the
// sharp set drawn by the same code at twice the pixel density (backgroundImage_2x.png, ...).

#include <iostream>

#include "widgets/SkinPictures.h"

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

    size_t written = 0;

    for (const auto scale : { trakvel::kStandardPictureScale, trakvel::kSharpPictureScale })
    {
        const auto bare = skingen::paintBareBackground (fonts, scale);
        auto pictures = skingen::paintControlStrips (bare, scale, fonts);
        pictures.push_back ({ "backgroundImage", skingen::paintBackground (bare, scale, pictures) });
        pictures.push_back ({ "aboutImage", skingen::paintAboutPanel (fonts, scale) });
        pictures.push_back ({ "valueBubbleImage", skingen::paintValueBubble (scale) });

        for (auto& dialog : skingen::paintDialogPictures (fonts, scale))
            pictures.push_back (std::move (dialog));

        for (const auto& picture : pictures)
        {
            const auto file = folder.getChildFile (trakvel::skinPictureFileStem (picture.identifier, scale) + ".png");

            if (! writePng (picture.image, file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                return 1;
            }
        }

        written += pictures.size();
    }

    std::cout << "wrote " << written << " pictures to " << folder.getFullPathName() << "\n";
    return 0;
}
