/*
 * Plays a fixed timeline of notes and setting changes through one processor, block by block, and
 * tells the caller which event each block belongs to. eventsOf lays out the events; from that list
 * notes builds the input and actionsOf the timed changes, so all of them share one clock, counted
 * in samples played. For each block playLiveScenario then applies the changes that are due, ticks
 * the scheduler, loads the input and passes the processing to runBlock under the event's label.
 */
#include "LiveScenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "OfflineRender.h"
#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"
#include "dsp/tables/GeneratedTables.h"
#include "dsp/tables/ModelTableReaders.h"

namespace trakvel::render
{
namespace
{
    constexpr double kFirstEventSeconds = 1.0;
    constexpr double kEventPeriodSeconds = 1.5;
    constexpr double kEventWindowSeconds = 1.0;
    constexpr double kSettledSeconds = 0.5; // the pedal's fade-in after preparation is not steady
    constexpr double kReturnSeconds = 0.5;  // the mix and the footswitch come back after this
    constexpr double kBurstSeconds = 0.3;
    // After the change is handed over (ChangeScheduler::kDeferralSeconds) and before its
    // cross-fade of 4096 frames (85 ms at 48 kHz) ends, the switch back is handed over too.
    constexpr double kSwitchBackSeconds = 0.065;
    constexpr double kLoudNoteSeconds = 0.2;
    constexpr int kSolvedTableBlocks = 10;
    constexpr float kNoteLevel = 0.3f, kLoudNoteLevel = 0.9f;
    constexpr int kOtherProgram = 1;

    /** A parameter change, or (program >= 0) a program change, at a point of the scenario. */
    struct Action
    {
        double seconds;
        int parameter;
        float value;
        int program = -1;
    };

    /** An event, from when it starts for as long as its blocks count as its own. */
    struct Event
    {
        double seconds;
        LiveEvent kind;
        double window;
    };

    /** Plucked-string-like notes every half second (decaying harmonics), silent where a silence
        event asks, with a loud note before it; the second channel mixes the harmonics apart. */
    juce::AudioBuffer<float> notes (const LiveSettings& settings, const std::vector<Event>& events)
    {
        const int length = int (settings.seconds * settings.sampleRate);
        juce::AudioBuffer<float> audio (settings.channels, length);
        const double frequencies[] { 82.41, 110.0, 146.83, 196.0, 123.47, 164.81 };
        for (int i = 0; i < length; ++i)
        {
            const double t = double (i) / settings.sampleRate;
            // Notes restart every 0.5 s and the pitch list repeats after 3 s. By its end a note
            // has decayed to exp (-2), about 0.14 of its level.
            double level = kNoteLevel, since = std::fmod (t, 0.5), f = frequencies[int (t / 0.5) % 6];
            for (const auto& event : events)
                if (event.kind == LiveEvent::silenceAfterNote && t >= event.seconds && t < event.seconds + event.window)
                {
                    // The decay restarts with the event: for one at 19.0 s the loud note sounds
                    // until 19.2 s, then the input is zero until the window ends at 20.0 s.
                    since = t - event.seconds;
                    level = since < kLoudNoteSeconds ? kLoudNoteLevel : 0.0;
                    f = 82.41;
                }
            const double envelope = level * std::exp (-4.0 * since);
            const double w = 2.0 * juce::MathConstants<double>::pi * f * t;
            const double first = std::sin (w), second = std::sin (2.0 * w), third = std::sin (3.0 * w);
            audio.setSample (0, i, float (envelope * (first + 0.4 * second + 0.2 * third)));
            if (settings.channels > 1)
                audio.setSample (1, i, float (envelope * (0.8 * first - 0.3 * second + 0.3 * third)));
        }
        return audio;
    }

    std::vector<Event> eventsOf (const LiveSettings& settings)
    {
        // Kinds that go there and back appear an even number of times, so a full pass of 13 events
        // (19.5 s) ends on the case's own model, factor and program. The changes at the other
        // factor must stay between the two oversampling changes. kUndoneByALaterEvent is matched
        // by position, so both arrays have to be edited together.
        static constexpr LiveEvent kCycle[] { LiveEvent::oversamplingChange, LiveEvent::modelChangeAtOtherFactor,
                                              LiveEvent::modelChangeAtOtherFactor, LiveEvent::oversamplingChange,
                                              LiveEvent::modelChange,        LiveEvent::modelChange,
                                              LiveEvent::modelSwitchBack,    LiveEvent::programChange,      LiveEvent::programChange,
                                              LiveEvent::dryWetLeavesFull,   LiveEvent::footswitch,
                                              LiveEvent::knobBurst,          LiveEvent::silenceAfterNote };
        // Until the change that undoes it, a change counts as its event: until then the processor
        // does not play the case's own settings.
        static constexpr bool kUndoneByALaterEvent[] { true, true, true, false, true, false, false, true, false, false, false, false, false };
        std::vector<Event> events;
        for (int j = 0; kFirstEventSeconds + kEventPeriodSeconds * j + kEventWindowSeconds <= settings.seconds; ++j)
        {
            const auto position = size_t (j) % std::size (kCycle);
            // The longer window also marks an event that still needs undoing, and the loop below
            // trims the tail by it; the exact comparison works because both sides are the same
            // constant. With 5 s of play, three events are added and all three removed, since the
            // return to the played factor would come too late.
            events.push_back ({ kFirstEventSeconds + kEventPeriodSeconds * j, kCycle[position],
                                kUndoneByALaterEvent[position] ? kEventPeriodSeconds : kEventWindowSeconds });
        }
        // A change whose undoing would come after the end is left out, with the changes it needs.
        while (! events.empty() && events.back().window == kEventPeriodSeconds)
            events.pop_back();
        return events;
    }

    std::vector<Action> actionsOf (const LiveSettings& settings, const std::vector<Event>& events, double blockSeconds)
    {
        // 1x is paired with index 3 (8x) and the other factors with 1x, so the change always
        // alters the running rate.
        const int otherFactor = settings.oversamplingIndex == 0 ? 3 : 0;
        std::vector<Action> actions;
        int modelChanges = 0, switchBacks = 0, oversamplingChanges = 0, programChanges = 0;
        for (const auto& [t, kind, window] : events)
        {
            switch (kind)
            {
                case LiveEvent::modelChange:
                case LiveEvent::modelChangeAtOtherFactor:
                {
                    // There and back: to each of the other pedals in turn, then to the played one.
                    const int change = modelChanges++;
                    // The offset runs from 1 to kNumModels - 1, so `other` is never the played
                    // model. With five models and model 3 played, changes 0 to 3 select 4, 3, 0
                    // and 3.
                    const int other = (settings.model + 1 + (change / 2) % (kNumModels - 1)) % kNumModels;
                    actions.push_back ({ t, kDistortionType, modelValue (float (change % 2 == 0 ? other : settings.model)) });
                    break;
                }
                case LiveEvent::modelSwitchBack:
                {
                    const int other = (settings.model + 1 + switchBacks++ % (kNumModels - 1)) % kNumModels;
                    actions.push_back ({ t, kDistortionType, modelValue (float (other)) });
                    actions.push_back ({ t + kSwitchBackSeconds, kDistortionType, modelValue (float (settings.model)) });
                    break;
                }
                case LiveEvent::oversamplingChange:
                {
                    const int factor = oversamplingChanges++ % 2 == 0 ? otherFactor : settings.oversamplingIndex;
                    actions.push_back ({ t, kOversampling, oversamplingValue (float (factor)) });
                    break;
                }
                case LiveEvent::programChange:
                    actions.push_back ({ t, 0, 0.0f, programChanges++ % 2 == 0 ? kOtherProgram : 0 });
                    break;
                case LiveEvent::dryWetLeavesFull:
                    actions.push_back ({ t, kDryWet, 0.6f });
                    actions.push_back ({ t + kReturnSeconds, kDryWet, 1.0f });
                    break;
                case LiveEvent::footswitch:
                    actions.push_back ({ t, kOnBypass, 0.0f });
                    actions.push_back ({ t + kReturnSeconds, kOnBypass, 1.0f });
                    break;
                case LiveEvent::knobBurst:
                    // One step per block for 0.3 s: blocks of 512 at 48 kHz last 10.7 ms and give
                    // 29 steps of three knobs each. The remainder, 0 to 9, keeps values between
                    // 0.3 and 0.66, and the factor 7 moves each knob at every step. The block
                    // length must be above zero for the loop to end.
                    for (int b = 0; b * blockSeconds < kBurstSeconds; ++b)
                        for (const int knob : { kDistortion, kTone, kLevel })
                            actions.push_back ({ t + b * blockSeconds, knob, 0.3f + 0.4f * float ((b * 7 + knob * 3) % 10) / 10.0f });
                    break;
                case LiveEvent::steady:
                case LiveEvent::silenceAfterNote:
                case LiveEvent::solvedTableArrives:
                    break;
            }
        }
        // The player walks this list once and stops at the first action still ahead, so it must be
        // in time order. A stable sort keeps actions of equal time, such as the three knobs of a
        // burst step, in the order they were added.
        std::stable_sort (actions.begin(), actions.end(), [] (const auto& a, const auto& b) { return a.seconds < b.seconds; });
        return actions;
    }

    /** Program 0 and program 1 both play the pedal at its factor; program 1 has other knob and mix
        values. Program 0 is current afterwards. */
    void setUpPrograms (TrakvelQx7215AudioProcessor& processor, const LiveSettings& settings)
    {
        for (const int program : { kOtherProgram, 0 })
        {
            processor.setCurrentProgram (program);
            processor.setParameterNotifyingHost (kDistortionType, modelValue (float (settings.model)));
            processor.setParameterNotifyingHost (kOversampling, oversamplingValue (float (settings.oversamplingIndex)));
            const bool other = program == kOtherProgram;
            processor.setParameterNotifyingHost (kDistortion, other ? 0.35f : 0.7f);
            processor.setParameterNotifyingHost (kTone, other ? 0.7f : 0.5f);
            processor.setParameterNotifyingHost (kLevel, other ? 0.4f : 0.5f);
            processor.setParameterNotifyingHost (kDryWet, other ? 0.85f : 1.0f);
        }
    }

    /** How many of the two-dimensional tables of this host rate's running rates are available. */
    int solvedTables (double sampleRate)
    {
        // Ends between 0 and 8: two tags at four factors. The caller only compares it with an
        // earlier count to notice a change.
        int count = 0;
        for (const char* tag : { kHeavyTableTag, kLeadTableTag })
            for (const float factor : { 1.0f, 2.0f, 4.0f, 8.0f })
                count += GeneratedTables::instance().find (tag, factor * float (sampleRate)) != nullptr ? 1 : 0;
        return count;
    }

    LiveEvent eventAt (const std::vector<Event>& events, double t)
    {
        // Windows are half-open and no longer than the event spacing, so at most one event
        // matches. A 1.5 s window from 1.0 s ends just as the next event starts at 2.5 s; after a
        // 1.0 s window the remaining 0.5 s counts as steady.
        for (const auto& event : events)
            if (t >= event.seconds && t < event.seconds + event.window)
                return event.kind;
        return LiveEvent::steady;
    }
} // namespace

void playLiveScenario (const LiveSettings& settings, const BlockRunner& runBlock)
{
    const auto events = eventsOf (settings);
    const double blockSeconds = settings.blockSize / settings.sampleRate;
    const auto actions = actionsOf (settings, events, blockSeconds);
    auto input = notes (settings, events);

    TrakvelQx7215AudioProcessor processor;
    useChannelLayout (processor, settings.channels);
    setUpPrograms (processor, settings);
    processor.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    processor.prepareToPlay (settings.sampleRate, settings.blockSize);
    // From here on noteRequests and tick are given scenario seconds, so a slow block or a pause
    // does not change the times the scheduler sees.
    auto& scheduler = processor.takeOverScheduling();

    juce::AudioBuffer<float> block (settings.channels, settings.blockSize);
    juce::MidiBuffer midi;
    auto nextAction = actions.begin();
    int tables = solvedTables (settings.sampleRate), solvedTableBlocksLeft = 0;
    const auto process = [&] { processor.processBlock (block, midi); };

    for (int start = 0; start + settings.blockSize <= input.getNumSamples(); start += settings.blockSize)
    {
        const double now = start / settings.sampleRate;
        // Changes are made only at block starts: with 512 samples at 48 kHz, one planned for 1.0 s
        // is made before block 94, at about 1.003 s, yet the scheduler is told the planned time.
        // Several can be due at once, hence the loop.
        for (; nextAction != actions.end() && nextAction->seconds <= now; ++nextAction)
        {
            if (nextAction->program >= 0)
                processor.setCurrentProgram (nextAction->program);
            else
                processor.setParameterNotifyingHost (nextAction->parameter, nextAction->value);
            scheduler.noteRequests (nextAction->seconds);
        }
        // Comes after the due requests are noted and before the block is processed, so a request
        // can be considered in the same block in which it was made.
        scheduler.tick (now);

        if (const int available = solvedTables (settings.sampleRate); available != tables)
        {
            tables = available;
            solvedTableBlocksLeft = kSolvedTableBlocks;
        }

        for (int c = 0; c < settings.channels; ++c)
            block.copyFrom (c, 0, input, c, start, settings.blockSize);

        auto event = now < kSettledSeconds ? LiveEvent::steady : eventAt (events, now);
        if (solvedTableBlocksLeft > 0)
        {
            // An arrival outranks the scenario's own event for ten blocks, this one included, even
            // during the first 0.5 s.
            --solvedTableBlocksLeft;
            event = LiveEvent::solvedTableArrives;
        }
        // Blocks of the fade-in are still processed, to bring the pedal to its steady state, but
        // do not reach the caller's runBlock.
        if (now >= kSettledSeconds || event == LiveEvent::solvedTableArrives)
            runBlock (event, process);
        else
            process();

        // Leaves real time between blocks in which other threads can run; scenario time, counted
        // in samples, does not move.
        if (settings.pauseMillisecondsPerBlock > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (settings.pauseMillisecondsPerBlock));
    }
    processor.releaseResources();
}
} // namespace trakvel::render
