#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace trakvel::test
{
/** How far one picture is from another of the same size. */
struct ImageDifference
{
    int largestChannelDifference = 0;
    double fractionOfPixelsBeyondTolerance = 1.0;
};

/** Compares `actual` at `offset` with all of `expected`, channel by channel (opaque pixels). */
inline ImageDifference compareImages (const juce::Image& actual, juce::Point<int> offset, const juce::Image& expected, int tolerance)
{
    ImageDifference result;

    if (! actual.getBounds().contains (expected.getBounds() + offset))
        return result;

    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData e (expected, juce::Image::BitmapData::readOnly);
    int beyond = 0;

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto p = a.getPixelColour (x + offset.x, y + offset.y);
            const auto q = e.getPixelColour (x, y);
            const auto d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                       std::abs (p.getBlue() - q.getBlue()));
            result.largestChannelDifference = juce::jmax (result.largestChannelDifference, d);
            beyond += d > tolerance ? 1 : 0;
        }

    result.fractionOfPixelsBeyondTolerance = (double) beyond / (double) (expected.getWidth() * expected.getHeight());
    return result;
}

/** What a component shows, drawn with its children over an opaque background. */
inline juce::Image renderComponent (juce::Component& c, juce::Colour background)
{
    juce::Image image (juce::Image::RGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, true);
    return image;
}

/** Loads a PNG file; a null image when it is missing or broken. */
inline juce::Image loadPng (const juce::File& file)
{
    return juce::ImageFileFormat::loadFrom (file);
}

/** Writes a PNG file, replacing any old one. */
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The folder of the committed reference pictures. */
inline juce::File referenceFolder() { return juce::File (TRAKVEL_SOURCE_DIR).getChildFile ("tests/editor/reference"); }

/** True when the run should rewrite the references instead of checking them
    (TRAKVEL_UPDATE_REFERENCES=1, set by scripts/regenerate-skin.sh). */
inline bool updatingReferences() { return juce::SystemStats::getEnvironmentVariable ("TRAKVEL_UPDATE_REFERENCES", {}) == "1"; }
} // namespace trakvel::test
