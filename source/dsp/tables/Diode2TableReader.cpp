#include "Diode2TableReader.h"

#include <cmath>
#include <optional>

#include "NonlinearityTableFile.h"
#include "dsp/oversampling/OversamplingCoefficients.h"
#include "dsp/lanes/PortableMath.h"

namespace trakvel
{
namespace
{
constexpr float kBaseTableRateHz = 44100.0f;
constexpr int kLargestOversamplingExponent = 3; // factor 8

struct StandIn
{
    const tables::EmbeddedTable* table;
    float rate;
};

/** The embedded two-dimensional table of tag whose rate is nearest to runningRate by ratio (the
    time steps differ least), found from the embedded tables' own headers. */
std::optional<StandIn> nearestEmbeddedTable (std::string_view tag, float runningRate)
{
    std::optional<StandIn> nearest;
    double nearestDistance = 0.0;
    for (std::size_t i = 0; i < tables::embeddedTableCount(); ++i)
    {
        const auto& table = tables::embeddedTable (i);
        const auto header = readTableHeader (table);
        if (! header || header->rate <= 0.0f || header->name.substr (0, tag.size()) != tag)
            continue;
        // The log makes equal ratios up and down equally far. With tables at 48000 and 88200 Hz,
        // 66000 Hz takes 88200 (0.29 against 0.32), although 48000 is nearer in Hz.
        const double distance = std::fabs (portable::log (static_cast<double> (header->rate) / static_cast<double> (runningRate)));
        if (! nearest || distance < nearestDistance)
        {
            nearest = StandIn { &table, header->rate };
            nearestDistance = distance;
        }
    }
    return nearest;
}
} // namespace

bool Diode2TableReader::loadEmbeddedTable (std::string_view ownTag, const std::string& requestedTag, float runningRate,
                                           float* destination)
{
    if (requestedTag != ownTag || destination == nullptr)
        return false;

    const TableFileName expected (ownTag, runningRate);
    const auto* table = tables::findEmbeddedTable (expected.view());
    if (table == nullptr)
        table = GeneratedTables::instance().find (ownTag, runningRate);
    if (table != nullptr)
    {
        // An exact table ends the waiting. stageSolvedTable() also loads through here, so it saves
        // awaitedRate beforehand and restores it until adoption.
        awaitedRate = 0.0f;
        return loadTableFile (*table, expected.view(), runningRate, destination);
    }

    const auto standIn = nearestEmbeddedTable (ownTag, runningRate);
    if (! standIn || ! loadTableFile (*standIn->table, standIn->table->name, standIn->rate, destination))
        return false;
    awaitedRate = runningRate;
    return true;
}

bool Diode2TableReader::loadTableFile (const tables::EmbeddedTable& table, std::string_view expectedName, float expectedRate,
                                       float* destination)
{
    const auto header = readTableHeader (table);
    if (! header || header->name != expectedName || header->marker != 1 || header->rate != expectedRate)
        return false;
    // The buffers are reserved for the size of the 44100 Hz table, so a larger table is refused
    // here. The product is taken in long long so that it cannot overflow int and match count by
    // accident.
    if (header->count > buffers.capacity() || header->nx < 1 || header->ny < 1
        || static_cast<long long> (header->nx) * header->ny != header->count)
        return false;

    // While staging, this is stagedShape, because the audio thread may be reading shape.
    Shape& into = loadingShape();
    into.numX = header->nx;
    into.numY = header->ny;
    into.count = header->count;
    into.xmin = header->xmin;
    into.xmax = header->xmax;
    into.ymin = header->ymin;
    into.ymax = header->ymax;
    into.xLastIndex = into.numX - 1;
    into.yLastIndex = into.numY - 1;
    into.xRange = into.xmax - into.xmin;
    into.xHalfRange = into.xRange * 0.5f;
    // Grid steps per input unit: 5 points over -2 to 2 give 4 / 4 = 1, so input -1 lands at (-1 +
    // 2) * 1 = index 1.
    into.xScale = static_cast<float> (into.xLastIndex) / into.xRange;
    into.yRange = into.ymax - into.ymin;
    into.yHalfRange = into.yRange * 0.5f;
    into.yScale = static_cast<float> (into.yLastIndex) / into.yRange;
    into.loadedTableRate = header->rate;
    copyTableValues (table, into.count, destination);
    return true;
}

void Diode2TableReader::requestTablesForEveryFactor()
{
    // Exponents above the cap can repeat a rate; request() ignores the repeats.
    for (int exponent = 0; exponent <= kLargestOversamplingExponent; ++exponent)
        GeneratedTables::instance().request (tag, tableRunningRate (limitOversamplingExponent (exponent, getSampleRate()), getSampleRate()));
}

int Diode2TableReader::embeddedTableSize (std::string_view ownTag) const
{
    if (tag != ownTag)
        return 0;
    const auto* table = tables::findEmbeddedTable (TableFileName (ownTag, kBaseTableRateHz).view());
    if (table == nullptr)
        return 0;
    const auto header = readTableHeader (*table);
    return header ? header->count : 0;
}

void Diode2TableReader::installStandbyTable()
{
    // The smallest grid with a cell to interpolate in: two points per axis over -1 to 1, hence the
    // scale 1 / 2.
    shape.numX = shape.numY = 2;
    shape.count = 4;
    shape.xLastIndex = shape.yLastIndex = 1;
    shape.xmin = shape.ymin = -1.0f;
    shape.xmax = shape.ymax = 1.0f;
    shape.xRange = shape.yRange = 2.0f;
    shape.xHalfRange = shape.yHalfRange = 1.0f;
    shape.xScale = shape.yScale = 0.5f;
    buffers.reserve (shape.count);
    buffers.installSilence();
}
} // namespace trakvel
