#pragma once

#include "Diode2TableReader.h"

namespace trakvel
{
/** Heavy model's clipper with memory, the embedded tables "HQXD1Output<kHz>.dat". */
class DS1TableReader final : public Diode2TableReader
{
public:
    static constexpr const char* kTableTag = "HQXD1";

    bool loadTable (const std::string& requestedTag, float runningRate, float* destination) override
    {
        return loadEmbeddedTable (kTableTag, requestedTag, runningRate, destination);
    }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace trakvel
