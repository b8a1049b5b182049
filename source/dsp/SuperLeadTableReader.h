#pragma once

#include "Diode2TableReader.h"

namespace trakvel
{
/** Lead model's clipper with memory, the embedded tables "LQXD1Output<kHz>.dat". */
class SuperLeadTableReader final : public Diode2TableReader
{
public:
    static constexpr const char* kTableTag = "LQXD1";

    bool loadTable (const std::string& requestedTag, float runningRate, float* destination) override
    {
        return loadEmbeddedTable (kTableTag, requestedTag, runningRate, destination);
    }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};
} // namespace trakvel
