#include "Filmstrip.h"

#include "SkinPictures.h"

namespace trakvel
{
void Filmstrip::take (const juce::Image& strip, int frames)
{
    image = strip;

    if (image.isValid() && frames > 0)
    {
        pictureScale = pictureScaleOf (image);
        frameCount = frames;
        frameHeight = image.getHeight() / frames / pictureScale;
        frameWidth = image.getWidth() / pictureScale;
    }
    else
    {
        frameCount = 0;
    }
}

void Filmstrip::draw (juce::Graphics& g, int frame, juce::Rectangle<int> destination, float opacity) const
{
    if (frameCount <= 0 || frameHeight <= 0)
        return;

    g.setOpacity (opacity);
    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frame * frameHeight * pictureScale, frameWidth * pictureScale, frameHeight * pictureScale);
}

int clampFrame (double frame, int frameCount)
{
    if (! (frame > 0.0))
        return 0;

    return (int) juce::jmin (frame, (double) juce::jmax (0, frameCount - 1));
}
} // namespace trakvel
