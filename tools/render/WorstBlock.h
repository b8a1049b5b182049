#pragma once

namespace trakvel::render
{
/** Plays the live scenario (LiveScenario.h) for every pedal at 1x and 8x, mono and stereo, in
    blocks of 64 and 128 frames at 48 kHz, each case five times, and times every processBlock in
    the thread's CPU time; a block's figure is its least time over the five plays, so that machine
    noise falls away and a cost the code makes every time stays. Then the same for Heavy and Lead
    at a host rate whose tables are solved while they play. Prints per case and event kind the
    median, p99, p99.9 and worst block, the worst block's share of the block's time budget and its
    multiple of the steady median it is measured against (see referenceFor), and the page faults
    taken inside processBlock (Linux); then the worst case of each event kind. seconds: the
    scenario's length. */
int runWorstBlock (double seconds);
} // namespace trakvel::render
