#pragma once

#include "Diode1TableReader.h"

namespace trakvel
{
/** Pro model's clipping curve, the embedded table "PQXD1Output.dat". */
class RatTableReader final : public Diode1TableReader
{
public:
    static constexpr const char* kTableTag = "PQXD1";

    bool loadTable (const std::string& requestedTag, float* destination) override { return loadEmbeddedTable (kTableTag, requestedTag, destination); }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace trakvel
