#include "DemoPicture.h"

#include <cmath>

#include <juce_graphics/juce_graphics.h>

#include "Spectrum.h"

namespace trakvel::render
{
namespace
{
    constexpr int kWidth = 960;
    constexpr int kHeight = 640;
    constexpr int kMargin = 48;
    constexpr int kSpectrumLength = 8192;
    constexpr float kMinDb = -100.0f;
    constexpr float kMinHz = 20.0f;
    constexpr float kMaxHz = 20000.0f;

    const juce::Colour kBackground { 0xff16181d };
    const juce::Colour kGrid { 0xff2c3038 };
    const juce::Colour kText { 0xffd8dce4 };
    const juce::Colour kInputColour { 0xff5b6b80 };
    const juce::Colour kOutputColour { 0xffff8a3d };

    void drawWaveform (juce::Graphics& g, juce::Rectangle<float> area, const juce::AudioBuffer<float>& audio, juce::Colour colour)
    {
        const auto samples = audio.getNumSamples();
        const auto* data = audio.getReadPointer (0);
        const auto columns = int (area.getWidth());
        g.setColour (colour);

        for (int x = 0; x < columns; ++x)
        {
            const auto from = int (juce::int64 (samples) * x / columns);
            const auto to = juce::jmax (from + 1, int (juce::int64 (samples) * (x + 1) / columns));
            const auto range = juce::FloatVectorOperations::findMinAndMax (data + from, juce::jmin (to, samples) - from);
            const auto top = area.getCentreY() - juce::jlimit (-1.0f, 1.0f, range.getEnd()) * area.getHeight() * 0.5f;
            const auto bottom = area.getCentreY() - juce::jlimit (-1.0f, 1.0f, range.getStart()) * area.getHeight() * 0.5f;
            g.fillRect (area.getX() + float (x), top, 1.0f, juce::jmax (1.0f, bottom - top));
        }
    }

    float xForFrequency (juce::Rectangle<float> area, float hz)
    {
        return area.getX() + area.getWidth() * std::log (hz / kMinHz) / std::log (kMaxHz / kMinHz);
    }

    void drawSpectrum (juce::Graphics& g, juce::Rectangle<float> area, const AudioClip& clip, double seconds)
    {
        g.setFont (12.0f);

        for (const auto hz : { 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f })
        {
            const auto x = xForFrequency (area, hz);
            g.setColour (kGrid);
            g.drawVerticalLine (int (x), area.getY(), area.getBottom());
            g.setColour (kText);
            g.drawText (hz >= 1000.0f ? juce::String (hz / 1000.0f) + "k" : juce::String (hz), juce::Rectangle<float> (x - 20.0f, area.getBottom() + 2.0f, 40.0f, 14.0f),
                        juce::Justification::centred);
        }

        for (float db = 0.0f; db >= kMinDb; db -= 20.0f)
        {
            const auto y = area.getY() + area.getHeight() * db / kMinDb;
            g.setColour (kGrid);
            g.drawHorizontalLine (int (y), area.getX(), area.getRight());
            g.setColour (kText);
            g.drawText (juce::String (int (db)) + " dB", juce::Rectangle<float> (area.getX() - 46.0f, y - 7.0f, 42.0f, 14.0f),
                        juce::Justification::centredRight);
        }

        const auto start = juce::jlimit (0, clip.audio.getNumSamples() - kSpectrumLength, int (seconds * clip.sampleRate));
        const auto db = magnitudeSpectrumDb (clip.audio.getReadPointer (0) + start, kSpectrumLength);
        juce::Path curve;
        bool started = false;

        for (size_t k = 1; k < db.size(); ++k)
        {
            const auto hz = float (double (k) * clip.sampleRate / kSpectrumLength);
            if (hz < kMinHz || hz > kMaxHz)
                continue;

            const auto x = xForFrequency (area, hz);
            const auto y = area.getY() + area.getHeight() * juce::jlimit (kMinDb, 0.0f, db[k]) / kMinDb;

            if (started)
                curve.lineTo (x, y);
            else
                curve.startNewSubPath (x, y);

            started = true;
        }

        g.setColour (kOutputColour);
        g.strokePath (curve, juce::PathStrokeType (1.2f));
    }
} // namespace

bool writeDemoPicture (const juce::File& file, const juce::String& title, const AudioClip& input, const AudioClip& output,
                       double steadyNoteSeconds)
{
    juce::Image image (juce::Image::RGB, kWidth, kHeight, true);
    juce::Graphics g (image);
    g.fillAll (kBackground);

    const auto waveArea = juce::Rectangle<float> (float (kMargin), 40.0f, float (kWidth - 2 * kMargin), 220.0f);
    const auto spectrumArea = juce::Rectangle<float> (float (kMargin), 320.0f, float (kWidth - 2 * kMargin), 270.0f);

    g.setColour (kText);
    g.setFont (18.0f);
    g.drawText (title, juce::Rectangle<int> (kMargin, 8, kWidth - 2 * kMargin, 24), juce::Justification::centredLeft);
    g.setFont (13.0f);
    g.drawText ("waveform: input (grey), output (orange)", juce::Rectangle<int> (kMargin, 8, kWidth - 2 * kMargin, 24),
                juce::Justification::centredRight);
    g.drawText ("output spectrum of the sustained chord at " + juce::String (steadyNoteSeconds, 1) + " s (dB, Hann window)",
                juce::Rectangle<int> (kMargin, 290, kWidth - 2 * kMargin, 24), juce::Justification::centredLeft);

    g.setColour (kGrid);
    g.drawRect (waveArea);
    g.drawRect (spectrumArea);
    drawWaveform (g, waveArea, input.audio, kInputColour);
    drawWaveform (g, waveArea, output.audio, kOutputColour);
    drawSpectrum (g, spectrumArea, output, steadyNoteSeconds);

    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::PNGImageFormat png;
    return stream != nullptr && png.writeImageToStream (image, *stream);
}
} // namespace trakvel::render
