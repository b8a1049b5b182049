#pragma once

#include "Diode1TableReader.h"
#include "Diode2TableReader.h"

namespace trakvel
{
/** A one-dimensional reader of the embedded table Tag + "Output.dat". */
template <const char* Tag>
class EmbeddedDiode1TableReader final : public Diode1TableReader
{
public:
    static constexpr const char* kTableTag = Tag;

    bool loadTable (const std::string& requestedTag, float* destination) override
    {
        return loadEmbeddedTable (kTableTag, requestedTag, destination);
    }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};

/** A two-dimensional reader of the embedded tables Tag + "Output" + kHz + ".dat". */
template <const char* Tag>
class EmbeddedDiode2TableReader final : public Diode2TableReader
{
public:
    static constexpr const char* kTableTag = Tag;

    bool loadTable (const std::string& requestedTag, float runningRate, float* destination) override
    {
        return loadEmbeddedTable (kTableTag, requestedTag, runningRate, destination);
    }
    int getTableSize() override { return embeddedTableSize (kTableTag); }
};

inline constexpr char kClassicTableTag[] = "CQXD1";
inline constexpr char kMetalTableTag[] = "MQXD1";
inline constexpr char kProTableTag[] = "PQXD1";
inline constexpr char kHeavyTableTag[] = "HQXD1";
inline constexpr char kLeadTableTag[] = "LQXD1";

/** The five models' table readers (the tag's initial is the model's display name's). */
using Distortion3TableReader = EmbeddedDiode1TableReader<kClassicTableTag>; // Classic
using CrunchBoxTableReader = EmbeddedDiode1TableReader<kMetalTableTag>;     // Metal
using RatTableReader = EmbeddedDiode1TableReader<kProTableTag>;             // Pro
using DS1TableReader = EmbeddedDiode2TableReader<kHeavyTableTag>;           // Heavy
using SuperLeadTableReader = EmbeddedDiode2TableReader<kLeadTableTag>;      // Lead
} // namespace trakvel
