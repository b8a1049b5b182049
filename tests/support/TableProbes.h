#pragma once

#include "dsp/tables/Diode2TableReader.h"
#include "dsp/tables/DiodeTableReaderBase.h"

namespace trakvel
{
/** What a table reader keeps about its tag and its loads, read by tests only. */
struct DiodeTableReaderProbe
{
    /** The result of the last setTableName (false: the reader installed a silent stand-by). */
    template <typename Reader>
    static bool isTagValid (const DiodeTableReaderBase<Reader>& reader) { return reader.tagValid; }

    template <typename Reader>
    static bool hasTable (const DiodeTableReaderBase<Reader>& reader) { return reader.buffers.current() != nullptr; }

    /** The running rate of the last load attempt, -1 before any. */
    template <typename Reader>
    static float lastRunningRate (const DiodeTableReaderBase<Reader>& reader) { return reader.lastRunningRate; }
};

struct Diode2TableReaderProbe
{
    /** The running rate whose solved table the current stand-in waits for, 0 when none. */
    static float awaitedRate (const Diode2TableReader& reader) { return reader.awaitedRate; }

    static int count (const Diode2TableReader& reader) { return reader.shape.count; }

    /** Rate field of the last table loaded, 0 before any load. */
    static float loadedTableRate (const Diode2TableReader& reader) { return reader.shape.loadedTableRate; }
};
} // namespace trakvel
