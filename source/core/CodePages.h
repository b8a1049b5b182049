#pragma once

namespace trakvel
{
/** Maps every page of the machine code of the module this function lives in (the plug-in, or the
    program that links the product) into the process, so that the first run of a code path on the
    audio thread (another factor's loop, another pedal, a cross-fade) takes no page fault there.
    The pages are the module file's, shared with every other instance and kept in the system's
    file cache; nothing is allocated. Call it outside the audio thread (preparation). Linux only:
    elsewhere it does nothing. */
void touchCodePages() noexcept;
} // namespace trakvel
