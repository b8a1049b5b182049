#include "DemoPhrase.h"

#include <cmath>
#include <vector>

namespace trakvel::render
{
namespace
{
    constexpr double kSampleRateHz = 48000.0;
    constexpr double kLengthSeconds = 4.0;
    constexpr float kPeakLevel = 0.5f;
    constexpr float kStringDecayPerPass = 0.996f;
    constexpr juce::int64 kPluckSeed = 7215;

    struct Note
    {
        double startSeconds;
        double frequencyHz;
        float velocity;
    };

    // E2 A2 B2 E2 G2 A2, then an A5 power chord (A2 E3 A3) left ringing.
    const Note kRiff[] {
        { 0.00, 82.41, 1.0f },  { 0.30, 110.00, 0.8f }, { 0.60, 123.47, 0.8f }, { 0.90, 82.41, 0.9f },
        { 1.20, 98.00, 0.8f },  { 1.50, 110.00, 0.9f }, { 2.00, 110.00, 1.0f }, { 2.01, 164.81, 0.9f },
        { 2.02, 220.00, 0.8f },
    };

    /** One plucked string (Karplus-Strong): a delay line of one period filled with noise, fed
        back through a two-point average that damps the upper harmonics faster. Adds into `out`
        from `start` until the end or the next note on the same line. */
    void pluck (std::vector<float>& out, int start, int end, double frequencyHz, float velocity, juce::Random& random)
    {
        const auto period = juce::jmax (2, int (std::lround (kSampleRateHz / frequencyHz)));
        std::vector<float> line (static_cast<size_t> (period));

        for (auto& s : line)
            s = velocity * (2.0f * random.nextFloat() - 1.0f);

        for (int i = start, pos = 0; i < end; ++i)
        {
            const auto next = (pos + 1) % period;
            const auto sample = line[size_t (pos)];
            line[size_t (pos)] = kStringDecayPerPass * 0.5f * (sample + line[size_t (next)]);
            out[size_t (i)] += sample;
            pos = next;
        }
    }
} // namespace

AudioClip makeDemoPhrase()
{
    const auto length = int (kSampleRateHz * kLengthSeconds);
    std::vector<float> mono (size_t (length), 0.0f);
    juce::Random random (kPluckSeed);
    constexpr int kChordStartIndex = 6;

    for (size_t n = 0; n < std::size (kRiff); ++n)
    {
        const auto start = int (kRiff[n].startSeconds * kSampleRateHz);
        // Single notes are stopped by the next note (the guitarist's palm); the chord rings on.
        const auto end = n < size_t (kChordStartIndex) ? int (kRiff[n + 1].startSeconds * kSampleRateHz) : length;
        pluck (mono, start, end, kRiff[n].frequencyHz, kRiff[n].velocity, random);
    }

    float peak = 0.0f;
    for (auto s : mono)
        peak = juce::jmax (peak, std::abs (s));

    AudioClip clip;
    clip.sampleRate = kSampleRateHz;
    clip.audio.setSize (2, length);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            clip.audio.setSample (ch, i, mono[size_t (i)] * kPeakLevel / peak);

    return clip;
}
} // namespace trakvel::render
