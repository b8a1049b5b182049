#pragma once

#include <optional>
#include <string>

#include "tables/EmbeddedTables.h"

namespace trakvel
{
/** Header of a nonlinearity table file: 164 little-endian bytes in front of count float32 values.
    Values are stored row by row in x: the value for (x_i, y_j) is at index i x ny + j. */
struct NonlinearityTableHeader
{
    static constexpr int kSizeBytes = 164;
    static constexpr int kNameBytes = 128;

    std::string name; // up to the first NUL of the 128-byte name field
    int marker = 0;
    float rate = 0.0f; // 0 for one-dimensional tables
    int nx = 0;
    int ny = 0;
    int count = 0;
    float xmin = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float ymax = 0.0f;
};

/** The header of an embedded table, or nothing when the data is too short for its header or for
    the count values that the header announces, or the count is negative. */
std::optional<NonlinearityTableHeader> readTableHeader (const tables::EmbeddedTable& table);

/** Copies count values of a table whose header was read successfully. */
void copyTableValues (const tables::EmbeddedTable& table, int count, float* destination);
} // namespace trakvel
