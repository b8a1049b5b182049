#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tables/EmbeddedTables.h"

namespace trakvel
{
/** Two-dimensional nonlinearity tables for running rates that have no embedded table, solved on
    one background thread with the same solver and equations as the embedded ones, and kept for
    the life of the process (about 1 MB each), one per tag and running rate.

    Threads: request() and waitUntilIdle() run outside the audio thread (preparation, message
    thread); they lock and may allocate. find() is for any thread, the audio thread included: it
    neither locks, allocates nor waits, and answers a table only once it is complete. */
class GeneratedTables
{
public:
    /** The one store of the process. */
    static GeneratedTables& instance();

    /** Queues the table of a clipper tag at a running rate unless it is embedded, already solved
        or queued, or the tag has no clipper; returns at once. */
    void request (std::string_view tag, float runningRateHz);

    /** The complete table of tag at exactly this running rate, or null while it is not solved
        (or could not be: a table whose rounding the solver cannot prove is never published). */
    const tables::EmbeddedTable* find (std::string_view tag, float runningRateHz) const noexcept;

    /** Blocks until every table requested so far is solved (or given up). */
    void waitUntilIdle();

    /** The most tables one process keeps; requests beyond it are ignored. */
    static constexpr int kCapacity = 64;

    GeneratedTables (const GeneratedTables&) = delete;
    GeneratedTables& operator= (const GeneratedTables&) = delete;

private:
    GeneratedTables() = default;
    ~GeneratedTables();

    struct Table
    {
        std::string tag;
        float runningRateHz = 0.0f;
        std::string name;
        std::vector<unsigned char> bytes;
        tables::EmbeddedTable view {};
    };

    struct Job
    {
        std::string tag;
        float runningRateHz;
    };

    void run();
    bool isKnown (std::string_view tag, float runningRateHz) const;

    /** Slots 0 to publishedCount - 1 hold complete tables. The worker thread writes a slot, then
        publishes it by raising publishedCount (release); find() on any thread reads the count
        (acquire) and then those slots. */
    std::array<std::unique_ptr<const Table>, kCapacity> solved;
    std::atomic<int> publishedCount { 0 };

    // Guarded by mutex: the queue, the job in progress, the tables given up, the worker's life.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::vector<Job> givenUp;
    Job current { {}, 0.0f };
    bool busy = false;
    bool stopping = false;
    std::thread worker;
};
} // namespace trakvel
