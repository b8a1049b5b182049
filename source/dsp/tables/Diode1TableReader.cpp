/*
 * Finds a reader's embedded curve by its tag, checks the header, and derives the grid values that
 * the header's lookups use to turn an input into a table position.
 */
#include "Diode1TableReader.h"

#include "NonlinearityTableFile.h"

namespace trakvel
{
bool Diode1TableReader::loadEmbeddedTable (std::string_view ownTag, const std::string& requestedTag, float* destination)
{
    if (requestedTag != ownTag)
        return false;
    const TableFileName name (ownTag);
    const auto* table = tables::findEmbeddedTable (name.view());
    if (table == nullptr)
        return false;
    const auto header = readTableHeader (*table);
    if (! header || header->name != name.view() || header->rate != 0.0f)
        return false;
    // At least two points keep the lookups' lastCell (numPoints - 2) from going negative, and nx
    // within count keeps their indices inside the copied values.
    if (header->count > buffers.capacity() || header->nx < 2 || header->nx > header->count)
        return false;

    // Fields change only after every check has passed, so a rejected table leaves the previous
    // grid values in place.
    numPoints = header->nx;
    count = header->count;
    xmin = header->xmin;
    xmax = header->xmax;
    lastIndex = numPoints - 1;
    range = xmax - xmin;
    halfRange = range * 0.5f;
    scale = static_cast<float> (lastIndex) / range;
    copyTableValues (*table, count, destination);
    return true;
}

int Diode1TableReader::embeddedTableSize (std::string_view ownTag) const
{
    if (tag != ownTag)
        return 0;
    const auto* table = tables::findEmbeddedTable (TableFileName (ownTag).view());
    if (table == nullptr)
        return 0;
    const auto header = readTableHeader (*table);
    return header ? header->count : 0;
}

void Diode1TableReader::installStandbyTable()
{
    // With two points lastCell is 0, so every lookup returns table[0] and the cubic never reads
    // neighbours outside the two entries.
    numPoints = 2;
    count = 2;
    lastIndex = 1;
    xmin = -1.0f;
    xmax = 1.0f;
    range = 2.0f;
    halfRange = 1.0f;
    scale = 0.5f;
    buffers.reserve (count);
    buffers.installSilence();
}
} // namespace trakvel
