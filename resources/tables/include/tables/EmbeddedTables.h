#pragma once

#include <cstddef>
#include <string_view>

namespace trakvel::tables
{
/** One nonlinearity table file built into the product: its file name and its bytes (164-byte
    header and float32 values, little-endian). */
struct EmbeddedTable
{
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};

/** Number of embedded tables (nineteen). */
std::size_t embeddedTableCount();

/** Table by position, 0 to embeddedTableCount() - 1. */
const EmbeddedTable& embeddedTable (std::size_t index);

/** The table whose file name equals name, or null when there is none. */
const EmbeddedTable* findEmbeddedTable (std::string_view name);
} // namespace trakvel::tables
