#include "Diode2TableReader.h"

#include "NonlinearityTableFile.h"

namespace trakvel
{
namespace
{
constexpr float kBaseTableRateHz = 44100.0f;
constexpr float kFallbackTableRateHz = 384000.0f;

std::string tableName (std::string_view tag, float rate)
{
    return std::string (tag) + "Output" + std::to_string (static_cast<int> (rate / 1000.0f)) + ".dat";
}
} // namespace

bool Diode2TableReader::loadEmbeddedTable (std::string_view ownTag, const std::string& requestedTag, float runningRate,
                                           float* destination)
{
    const std::string expected = tableName (ownTag, runningRate);
    if (requestedTag != ownTag)
        return false;
    const auto* table = tables::findEmbeddedTable (expected);
    if (table == nullptr)
        table = tables::findEmbeddedTable (tableName (ownTag, kFallbackTableRateHz));
    if (table == nullptr)
        return false;
    const auto header = readTableHeader (*table);
    if (! header || header->name != expected || header->marker != 1 || header->rate != runningRate)
        return false;
    if (header->count > buffers.capacity() || header->nx < 1 || header->ny < 1
        || static_cast<long long> (header->nx) * header->ny != header->count)
        return false;

    numX = header->nx;
    numY = header->ny;
    count = header->count;
    xmin = header->xmin;
    xmax = header->xmax;
    ymin = header->ymin;
    ymax = header->ymax;
    xLastIndex = numX - 1;
    yLastIndex = numY - 1;
    xRange = xmax - xmin;
    xHalfRange = xRange * 0.5f;
    xScale = static_cast<float> (xLastIndex) / xRange;
    yRange = ymax - ymin;
    yHalfRange = yRange * 0.5f;
    yScale = static_cast<float> (yLastIndex) / yRange;
    loadedTableRate = header->rate;
    copyTableValues (*table, count, destination);
    return true;
}

int Diode2TableReader::embeddedTableSize (std::string_view ownTag) const
{
    if (tag != ownTag)
        return 0;
    const auto* table = tables::findEmbeddedTable (tableName (ownTag, kBaseTableRateHz));
    if (table == nullptr)
        return 0;
    const auto header = readTableHeader (*table);
    return header ? header->count : 0;
}

void Diode2TableReader::installStandbyTable()
{
    numX = numY = 2;
    count = 4;
    xLastIndex = yLastIndex = 1;
    xmin = ymin = -1.0f;
    xmax = ymax = 1.0f;
    xRange = yRange = 2.0f;
    xHalfRange = yHalfRange = 1.0f;
    xScale = yScale = 0.5f;
    buffers.reserve (count);
    buffers.installSilence();
}
} // namespace trakvel
