#include "WorstBlock.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CriticalPath.h"
#include "LiveScenario.h"
#include "PedalNames.h"
#include "ThreadFaults.h"
#include "core/Parameters.h"

namespace trakvel::render
{
namespace
{
    constexpr int kRepeats = 5;
    constexpr double kHostRate = 48000.0;
    // No table is embedded for this rate's running rates (50, 100, 200 and 400 kHz); each repeat
    // adds a few hertz, so that every play waits for tables of its own.
    constexpr double kUncoveredRate = 50000.0;
    constexpr double kUncoveredSeconds = 10.0;
    constexpr int kUncoveredPauseMilliseconds = 1;
    constexpr double kGoalMultipleOfSteadyMedian = 3.0;

    /** Every processBlock of one play: what it belonged to, its CPU time, the page faults in it. */
    struct Play
    {
        std::vector<LiveEvent> events;
        std::vector<double> microseconds;
        std::vector<long> faults;
    };

    Play playOnce (const LiveSettings& settings)
    {
        Play play;
        const auto blocks = size_t (settings.seconds * settings.sampleRate) / size_t (settings.blockSize);
        play.events.reserve (blocks);
        play.microseconds.reserve (blocks);
        play.faults.reserve (blocks);
        playLiveScenario (settings, [&play] (LiveEvent event, const std::function<void()>& processBlock)
        {
            const auto faultsBefore = threadPageFaults();
            const auto started = threadCpuSeconds();
            processBlock();
            const auto finished = threadCpuSeconds();
            const auto faultsAfter = threadPageFaults();
            play.events.push_back (event);
            play.microseconds.push_back (1.0e6 * (finished - started));
            play.faults.push_back (faultsBefore && faultsAfter ? *faultsAfter - *faultsBefore : 0);
        });
        return play;
    }

    /** Plays that met the same events block for block, folded into one: each block's least time and
        its faults summed. */
    Play leastOf (const std::vector<Play>& plays)
    {
        Play least = plays.front();
        for (size_t p = 1; p < plays.size(); ++p)
            for (size_t b = 0; b < least.microseconds.size(); ++b)
            {
                least.microseconds[b] = std::min (least.microseconds[b], plays[p].microseconds[b]);
                least.faults[b] += plays[p].faults[b];
            }
        return least;
    }

    struct Figures
    {
        size_t blocks = 0;
        double median = 0.0, p99 = 0.0, p999 = 0.0, worst = 0.0;
        long faults = 0;
    };

    Figures figuresOf (const Play& play, LiveEvent event)
    {
        std::vector<double> times;
        Figures figures;
        for (size_t b = 0; b < play.events.size(); ++b)
            if (play.events[b] == event)
            {
                times.push_back (play.microseconds[b]);
                figures.faults += play.faults[b];
            }
        if (times.empty())
            return figures;
        std::sort (times.begin(), times.end());
        const auto at = [&times] (double quantile)
        { return times[std::min (times.size() - 1, size_t (std::ceil (quantile * double (times.size()))) - 1)]; };
        figures.blocks = times.size();
        figures.median = times[times.size() / 2];
        figures.p99 = at (0.99);
        figures.p999 = at (0.999);
        figures.worst = times.back();
        return figures;
    }

    /** The worst block of an event kind over all cases, as a multiple of its case's steady median. */
    struct WorstCase
    {
        double multiple = 0.0, share = 0.0, worst = 0.0;
        long faults = 0;
        std::string where;
    };

    std::string caseName (const LiveSettings& settings)
    {
        std::ostringstream name;
        name << kPedalShortNames[size_t (settings.model)] << ' ' << (1 << settings.oversamplingIndex) << "x "
             << (settings.channels == 1 ? "mono" : "stereo") << ' ' << settings.blockSize << " frames at "
             << settings.sampleRate / 1000.0 << " kHz";
        return name.str();
    }

    /** A played case: its settings, its plays (one when folded) and the steady median of each. */
    struct PlayedCase
    {
        LiveSettings settings;
        std::vector<Play> plays;
        const char* how;
    };

    double steadyMedian (const Play& play) { return figuresOf (play, LiveEvent::steady).median; }

    /** What an event's worst block is measured against: the steady median of the case, or for a
        model change (a switch back too) the largest steady median of the five pedals at the factor it happens at, with
        the case's layout and block size (while the models cross-fade both run), and for an
        oversampling change the larger of the two factors' (after it the pedal runs at the other
        one). Cases without a counterpart (the uncovered rate) keep their own. */
    double referenceFor (LiveEvent event, const PlayedCase& played, const Play& play, const std::vector<PlayedCase>& all)
    {
        double reference = steadyMedian (play);
        const auto& s = played.settings;
        const int otherFactor = s.oversamplingIndex == 0 ? 3 : 0;
        for (const auto& other : all)
        {
            const auto& o = other.settings;
            const bool sameShape = o.channels == s.channels && o.blockSize == s.blockSize && o.sampleRate == s.sampleRate
                                   && other.plays.size() == 1;
            const bool modelChange = event == LiveEvent::modelChange || event == LiveEvent::modelSwitchBack;
            const bool counts = (modelChange && sameShape && o.oversamplingIndex == s.oversamplingIndex)
                                || (event == LiveEvent::modelChangeAtOtherFactor && sameShape && o.oversamplingIndex == otherFactor)
                                || (event == LiveEvent::oversamplingChange && sameShape && o.model == s.model
                                    && o.oversamplingIndex == otherFactor);
            if (counts)
                reference = std::max (reference, steadyMedian (other.plays.front()));
        }
        return reference;
    }

    void report (const PlayedCase& played, const std::vector<PlayedCase>& all, std::array<WorstCase, kNumLiveEvents>& worstCases)
    {
        const auto& settings = played.settings;
        const double budget = 1.0e6 * settings.blockSize / settings.sampleRate;
        std::cout << caseName (settings) << " (budget " << budget << " us), " << played.how << '\n';
        for (const auto& play : played.plays)
        {
            for (int e = 0; e < kNumLiveEvents; ++e)
            {
                const auto figures = figuresOf (play, LiveEvent (e));
                if (figures.blocks == 0)
                    continue;
                const double reference = referenceFor (LiveEvent (e), played, play, all);
                const double multiple = figures.worst / reference, share = figures.worst / budget;
                std::cout << "  " << std::left << std::setw (25) << kLiveEventNames[size_t (e)] << std::right << std::setw (7)
                          << figures.blocks << " blocks  median " << std::setw (7) << figures.median << "  p99 " << std::setw (7)
                          << figures.p99 << "  p99.9 " << std::setw (7) << figures.p999 << "  worst " << std::setw (7)
                          << figures.worst << " us = " << std::setw (5) << 100.0 * share << "% of budget, " << std::setw (4)
                          << multiple << "x of " << reference << " us" << (multiple > kGoalMultipleOfSteadyMedian ? " (above 3x)" : "")
                          << ", " << figures.faults << " page faults\n";
                auto& worst = worstCases[size_t (e)];
                worst.faults += figures.faults;
                if (multiple > worst.multiple)
                    worst = { multiple, share, figures.worst, worst.faults, caseName (settings) };
            }
        }
    }
} // namespace

int runWorstBlock (double seconds)
{
    std::cout << std::fixed << std::setprecision (1) << "live scenario of " << seconds
              << " s: an event every 1.5 s, each counted for 1 s; processBlock in thread CPU time (us); "
              << "each block's least time over " << kRepeats << " plays, page faults summed over them"
              << (threadPageFaults() ? "" : " (not counted on this system)") << "; the goal: every block within "
              << kGoalMultipleOfSteadyMedian << "x of its reference\n";

    std::vector<PlayedCase> cases;
    for (int model = 0; model < kNumModels; ++model)
        for (const int factor : { 0, 3 })
            for (const int channels : { 2, 1 })
                for (const int blockSize : { 64, 128 })
                {
                    const LiveSettings settings { model, factor, channels, blockSize, kHostRate, seconds, 0 };
                    std::vector<Play> plays;
                    for (int r = 0; r < kRepeats; ++r)
                        plays.push_back (playOnce (settings));
                    cases.push_back ({ settings, { leastOf (plays) }, "least of the plays" });
                }

    // Tables solved while the pedal plays arrive at a different block in every play: each play
    // is reported on its own.
    for (const int model : { 1, 2 })
    {
        std::vector<Play> plays;
        LiveSettings settings;
        for (int r = 0; r < kRepeats; ++r)
        {
            settings = { model, 3, 2, 128, kUncoveredRate + 10.0 * (model * kRepeats + r), kUncoveredSeconds, kUncoveredPauseMilliseconds };
            plays.push_back (playOnce (settings));
        }
        cases.push_back ({ settings, plays, "each play on its own (its rate a few hertz apart)" });
    }

    std::array<WorstCase, kNumLiveEvents> worstCases {};
    for (const auto& played : cases)
        report (played, cases, worstCases);

    std::cout << "worst block of each event kind over all cases, as a multiple of its reference (the steady median; for a\n"
                 "model change or switch back the largest of the five pedals' at the case's factor and layout, for an\n"
                 "oversampling change"
                 " the larger of the two factors'):\n";
    for (int e = 0; e < kNumLiveEvents; ++e)
    {
        const auto& worst = worstCases[size_t (e)];
        std::cout << "  " << std::left << std::setw (25) << kLiveEventNames[size_t (e)] << std::right << std::setw (5)
                  << worst.multiple << "x (" << worst.worst << " us, " << 100.0 * worst.share << "% of budget) in "
                  << worst.where << "; " << worst.faults << " page faults in all cases\n";
    }
    return 0;
}
} // namespace trakvel::render
