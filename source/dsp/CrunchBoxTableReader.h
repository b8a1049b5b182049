#pragma once

#include "Diode1TableReader.h"

namespace trakvel
{
/** Metal model's clipping curve, the embedded table "MQXD1Output.dat". */
class CrunchBoxTableReader final : public Diode1TableReader
{
public:
    static constexpr const char* kTableTag = "MQXD1";

    bool loadTable (const std::string& requestedTag, float* destination) override { return loadEmbeddedTable (kTableTag, requestedTag, destination); }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace trakvel
