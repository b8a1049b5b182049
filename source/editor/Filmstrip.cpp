#include "Filmstrip.h"

namespace trakvel
{
void drawFilmstripFrame (juce::Graphics& g, const juce::Image& strip, int frame, int frameWidth, int frameHeight,
                         juce::Rectangle<int> destination, float opacity)
{
    if (! strip.isValid() || frameHeight <= 0)
        return;

    g.setOpacity (opacity);
    g.drawImage (strip, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frame * frameHeight, frameWidth, frameHeight);
}

int clampFrame (double frame, int frameCount)
{
    if (! (frame > 0.0))
        return 0;

    return (int) juce::jmin (frame, (double) juce::jmax (0, frameCount - 1));
}
} // namespace trakvel
