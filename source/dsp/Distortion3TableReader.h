#pragma once

#include "Diode1TableReader.h"

namespace trakvel
{
/** Classic model's clipping curve, the embedded table "CQXD1Output.dat". */
class Distortion3TableReader final : public Diode1TableReader
{
public:
    static constexpr const char* kTableTag = "CQXD1";

    bool loadTable (const std::string& requestedTag, float* destination) override { return loadEmbeddedTable (kTableTag, requestedTag, destination); }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace trakvel
