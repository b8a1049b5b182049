#pragma once

#include <string>

#include "dsp/ModuleBase.h"
#include "TableBuffers.h"
#include "TableRunningRate.h"

namespace trakvel
{
/** What the one- and two-dimensional table readers share: the tag, the double buffer, the
    oversampling exponent and the running rate whose table was last loaded.

    Reader (the derived class) supplies getTableSize(), installStandbyTable() and
    loadForRunningRate(rate, destination). setTableName() and update() run outside the audio path
    (preparation, or the message thread while the model is muted): they may allocate and copy. */
template <typename Reader>
class DiodeTableReaderBase : public ModuleBase
{
public:
    /** Stores the tag and asks the table size. Own tag: marks it valid and (unless sizeOnly) makes
        sure the buffers hold the table; answers true. Other tag: marks it invalid and (unless
        sizeOnly) installs a silent stand-by table; answers false. A new tag makes the next
        update() load whatever the running rate. */
    bool setTableName (const std::string& newTag, bool sizeOnly)
    {
        if (newTag != tag)
            lastRunningRate = -1.0f;
        tag = newTag;
        const int size = self().getTableSize();
        tagValid = size >= 1;
        if (! sizeOnly)
        {
            if (tagValid)
                buffers.reserve (size);
            else
                self().installStandbyTable();
        }
        return tagValid;
    }

    /** Makes the last successful load current. */
    void swapTable() { buffers.swap(); }

    void setOversamplingExponent (int exponent) { oversamplingExponent = exponent; }

    /** Drops a pending swap. */
    void resetSmoothing() override { buffers.dropPendingSwap(); }

    /** Loads the table for the running rate when that rate changed since the last attempt; a
        failed load keeps the current table and is not retried at the same rate. */
    void update() override
    {
        const float runningRate = tableRunningRate (oversamplingExponent, sampleRate);
        if (runningRate == lastRunningRate)
            return;
        float* destination = buffers.loadTarget();
        buffers.finishLoad (destination != nullptr && self().loadForRunningRate (runningRate, destination));
        lastRunningRate = runningRate;
    }

protected:
    DiodeTableReaderBase() = default;

    std::string tag;
    TableBuffers buffers;

private:
    friend struct DiodeTableReaderProbe;
    Reader& self() { return static_cast<Reader&> (*this); }

    bool tagValid = false;
    int oversamplingExponent = 0;
    float lastRunningRate = -1.0f;
};
} // namespace trakvel
