#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own message pump on Linux (what runDispatchLoop calls); the library is built
// without modal loops, so tests pump messages through it directly. The plug-in client's headers
// declare it too when a test includes them, hence the redundant declaration is allowed here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wredundant-decls"
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
#pragma GCC diagnostic pop
} // namespace juce

namespace trakvel::test
{
/** Runs the message loop on the calling (message) thread until done() answers true or the time
    runs out; answers done(). Timers fire and posted messages are delivered meanwhile. */
inline bool runMessageLoopUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

/** Runs the message loop for a while, so timers fire as they would in a host. */
inline void runMessageLoopFor (int milliseconds)
{
    runMessageLoopUntil ([] { return false; }, std::chrono::milliseconds (milliseconds));
}
} // namespace trakvel::test
