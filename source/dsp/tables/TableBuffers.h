#pragma once

#include <vector>

namespace trakvel
{
/** The two buffers of a table reader: one holds the current table that lookups read, the other
    receives the next load, and a swap exchanges their roles with a plain pointer change.

    Buffers are allocated outside the audio path (when the reader learns its table's size) and
    only grow; a load never writes more values than they hold. */
class TableBuffers
{
public:
    TableBuffers() = default;
    TableBuffers (const TableBuffers& other);
    TableBuffers& operator= (const TableBuffers& other);
    TableBuffers (TableBuffers&&) noexcept = default;
    TableBuffers& operator= (TableBuffers&&) noexcept = default;
    ~TableBuffers() = default;

    /** Makes both buffers hold at least count values (zero-filled when they grow). */
    void reserve (int count);

    bool isAllocated() const { return ! bufferA.empty(); }
    int capacity() const { return static_cast<int> (bufferA.size()); }

    /** The buffer that the next load writes into, or null before allocation. */
    float* loadTarget();

    /** Records the result of a load into loadTarget(); a successful one waits for swap(). */
    void finishLoad (bool loaded) { ready = loaded; }
    void dropPendingSwap() { ready = false; }

    /** Makes the last successful load current and turns the other buffer into the load target. */
    void swap();

    /** Zeroes both buffers and makes buffer A current, the next load going into B. */
    void installSilence();

    const float* current() const { return currentTable; }

private:
    std::vector<float> bufferA, bufferB;
    bool loadIntoA = false;
    bool ready = false;
    const float* currentTable = nullptr;
};
} // namespace trakvel
