/*
 * Solves missing tables on one worker thread and publishes them to readers that take no lock.
 * request() queues a job under the mutex, run() solves it unlocked, then either fills the next
 * slot and raises publishedCount or records the job in givenUp. find() reads only published slots,
 * which are not written again, so its pointers hold as long as the store.
 */
#include "GeneratedTables.h"

#include <algorithm>

#include "tables/TableSolver.h"

namespace trakvel
{
GeneratedTables& GeneratedTables::instance()
{
    static GeneratedTables store;
    return store;
}

GeneratedTables::~GeneratedTables()
{
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // sleeping. The join comes after the unlock, as the worker needs the mutex to leave, and
        // it waits for a solve in progress.
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;
        queue.clear();
    }
    changed.notify_all();
    if (worker.joinable())
        worker.join();
}

const tables::EmbeddedTable* GeneratedTables::find (std::string_view tag, float runningRateHz) const noexcept
{
    const int count = publishedCount.load (std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        const Table& table = *solved[static_cast<std::size_t> (i)];
        if (table.runningRateHz == runningRateHz && table.tag == tag)
            return &table.view;
    }
    return nullptr;
}

// The caller holds the mutex; current counts only while busy.
bool GeneratedTables::isKnown (std::string_view tag, float runningRateHz) const
{
    auto same = [tag, runningRateHz] (const Job& job) { return job.runningRateHz == runningRateHz && job.tag == tag; };
    return find (tag, runningRateHz) != nullptr || (busy && same (current))
           || std::any_of (queue.begin(), queue.end(), same) || std::any_of (givenUp.begin(), givenUp.end(), same);
}

void GeneratedTables::request (std::string_view tag, float runningRateHz)
{
    const auto definition = tables::twoDimensionalTableDefinition (tag, runningRateHz);
    if (! definition || tables::findEmbeddedTable (definition->name) != nullptr)
        return;

    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Counting unfinished jobs reserves their slots: 60 published, 3 queued and 1 in progress
        // make 64, so the next request is refused and run() never writes past the array.
        const auto pending = static_cast<int> (queue.size()) + (busy ? 1 : 0);
        if (stopping || isKnown (tag, runningRateHz) || publishedCount.load (std::memory_order_relaxed) + pending >= kCapacity)
            return;
        queue.push_back ({ std::string (tag), runningRateHz });
        if (! worker.joinable())
            worker = std::thread ([this] { run(); });
    }
    // Worker and waitUntilIdle() share this condition variable, so waking just one thread could
    // pick the wrong one.
    changed.notify_all();
}

void GeneratedTables::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock (mutex);
    changed.wait (lock, [this] { return stopping || (queue.empty() && ! busy); });
}

void GeneratedTables::run()
{
    std::unique_lock<std::mutex> lock (mutex);
    for (;;)
    {
        changed.wait (lock, [this] { return stopping || ! queue.empty(); });
        if (stopping)
            return;

        current = queue.front();
        queue.pop_front();
        busy = true;
        // Solving without the lock lets request() return meanwhile; only this thread writes
        // current.
        lock.unlock();

        auto table = std::make_unique<Table>();
        table->tag = current.tag;
        table->runningRateHz = current.runningRateHz;
        const auto definition = tables::twoDimensionalTableDefinition (current.tag, current.runningRateHz);
        tables::SolveStats stats;
        table->bytes = tables::solveTableFile (*definition, stats);
        table->name = definition->name;
        // The view refers to the Table's own name and bytes; moving the unique_ptr below leaves
        // the Table where it is.
        table->view = { table->name, table->bytes.data(), table->bytes.size() };
        const bool proven = stats.undecided.load() == 0;

        lock.lock();
        if (proven)
        {
            const int slot = publishedCount.load (std::memory_order_relaxed);
            solved[static_cast<std::size_t> (slot)] = std::move (table);
            publishedCount.store (slot + 1, std::memory_order_release);
        }
        else
        {
            // Remembered so that isKnown() stops the same job from being solved again in vain.
            givenUp.push_back (current);
        }
        busy = false;
        changed.notify_all();
    }
}
} // namespace trakvel
