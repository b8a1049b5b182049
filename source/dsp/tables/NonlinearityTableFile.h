#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "tables/EmbeddedTables.h"

namespace trakvel
{
/** Header of a nonlinearity table file: 164 little-endian bytes in front of count float32 values.
    Values are stored row by row in x: the value for (x_i, y_j) is at index i x ny + j. */
struct NonlinearityTableHeader
{
    static constexpr int kSizeBytes = 164;
    static constexpr int kNameBytes = 128;

    std::string_view name; // up to the first NUL of the 128-byte name field, inside the table data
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

/** A table file name, "CQXD1Output.dat" for a one-dimensional table or "LQXD1Output384.dat" for
    the two-dimensional one at 384 kHz, kept in a fixed buffer: tables load on the audio thread when
    a model becomes the selected one, where nothing may touch the heap. */
class TableFileName
{
public:
    /** The name of the one-dimensional table of a tag. */
    explicit TableFileName (std::string_view tag);

    /** The name of the two-dimensional table of a tag at a running rate (whole kHz, truncated). */
    TableFileName (std::string_view tag, float runningRateHz);

    std::string_view view() const noexcept { return { text.data(), length }; }

private:
    std::array<char, 64> text {};
    std::size_t length = 0;
};

/** The header of an embedded table, or nothing when the data is too short for its header or for
    the count values that the header announces, or the count is negative. */
std::optional<NonlinearityTableHeader> readTableHeader (const tables::EmbeddedTable& table);

/** Copies count values of a table whose header was read successfully. */
void copyTableValues (const tables::EmbeddedTable& table, int count, float* destination);
} // namespace trakvel
