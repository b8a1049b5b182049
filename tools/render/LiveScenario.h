#pragma once

#include <array>
#include <functional>

namespace trakvel::render
{
/** What happens around a block of the live scenario: nothing (steady), or one of the events a
    player makes while playing, counted from the event for one second (the deferred change, the
    cross-fade or the oversampling mute and fade-in all end within it), and a change that is
    undone by the next event until that one. */
enum class LiveEvent
{
    steady,
    modelChange,
    modelChangeAtOtherFactor,
    modelSwitchBack,
    oversamplingChange,
    programChange,
    dryWetLeavesFull,
    footswitch,
    knobBurst,
    silenceAfterNote,
    solvedTableArrives,
};

inline constexpr int kNumLiveEvents = 11;

/** The events' names, in LiveEvent order, as reports print them. */
inline constexpr std::array<const char*, kNumLiveEvents> kLiveEventNames {
    "steady",              "model change", "model change, 2nd factor", "switch back in fade", "oversampling change", "program change",
    "dry/wet leaves 100%", "footswitch",   "knob burst",               "silence after note",  "solved table arrives",
};

/** One run of the live scenario: the pedal and factor played between the events, the layout, the
    host's block size and rate, and the length. */
struct LiveSettings
{
    int model = 0;
    int oversamplingIndex = 0;
    int channels = 2;
    int blockSize = 128;
    double sampleRate = 48000.0;
    double seconds = 60.0;
    /** Sleep this long after every block, so that background work (tables being solved) keeps
        pace with the audio as in a host; 0: play as fast as the processor goes. */
    int pauseMillisecondsPerBlock = 0;
};

/** Calls processBlock once; the caller may measure around it. event: what the block belongs to. */
using BlockRunner = std::function<void (LiveEvent event, const std::function<void()>& processBlock)>;

/** Plays plucked notes through a fresh processor prepared for real time (as a host prepares it)
    with an event every 1.5 s, cycling through: an oversampling change (1x <-> 8x, others to 1x),
    a model change to another pedal and back at that second factor (modelChangeAtOtherFactor:
    the pedal faded in sets its clipping stage up for a factor other than the one it was prepared
    at), the oversampling change back, a model change to another pedal and back (each pair to the
    next pedal in turn), a model change to another pedal switched back while the two still
    cross-fade (modelSwitchBack: the pedal returned to is the one being faded out), a program
    change (program 1 holds other knob and mix values) and back,
    the dry/wet mix leaving 100% and returning, the footswitch off and on, a burst of knob
    automation (every block for 0.3 s), and a loud note followed by silence. Between blocks the processor's change scheduler is ticked with audio
    time, as the renderer drives it; in a host its timer does the same work on the message
    thread, never inside processBlock. A block in which a table solved in the background has
    become available to the pedals (rates without an embedded table) and the nine after it count
    as solvedTableArrives. Every block after the first half second (the pedal's fade-in after
    preparation) goes through runBlock, and so does a solvedTableArrives block before it. */
void playLiveScenario (const LiveSettings& settings, const BlockRunner& runBlock);
} // namespace trakvel::render
