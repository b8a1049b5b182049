#include "NonlinearityTableFile.h"

#include <algorithm>
#include <cstdio>

#include <cstdint>
#include <cstring>

namespace trakvel
{
namespace
{
std::uint32_t readWord (const unsigned char* bytes)
{
    return static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
           | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
}

template <typename T>
T readField (const unsigned char* bytes)
{
    static_assert (sizeof (T) == 4);
    const std::uint32_t word = readWord (bytes);
    T value;
    std::memcpy (&value, &word, sizeof (value));
    return value;
}
} // namespace

std::optional<NonlinearityTableHeader> readTableHeader (const tables::EmbeddedTable& table)
{
    if (table.data == nullptr || table.size < static_cast<std::size_t> (NonlinearityTableHeader::kSizeBytes))
        return std::nullopt;

    const unsigned char* bytes = table.data;
    NonlinearityTableHeader header;
    const void* nul = std::memchr (bytes, 0, NonlinearityTableHeader::kNameBytes);
    const auto nameLength = nul != nullptr ? static_cast<std::size_t> (static_cast<const unsigned char*> (nul) - bytes)
                                           : static_cast<std::size_t> (NonlinearityTableHeader::kNameBytes);
    header.name = std::string_view (reinterpret_cast<const char*> (bytes), nameLength);
    header.marker = readField<std::int32_t> (bytes + 128);
    header.rate = readField<float> (bytes + 132);
    header.nx = readField<std::int32_t> (bytes + 136);
    header.ny = readField<std::int32_t> (bytes + 140);
    header.count = readField<std::int32_t> (bytes + 144);
    header.xmin = readField<float> (bytes + 148);
    header.xmax = readField<float> (bytes + 152);
    header.ymin = readField<float> (bytes + 156);
    header.ymax = readField<float> (bytes + 160);

    const auto available = (table.size - static_cast<std::size_t> (NonlinearityTableHeader::kSizeBytes)) / 4;
    if (header.count < 0 || static_cast<std::size_t> (header.count) > available)
        return std::nullopt;
    return header;
}

void copyTableValues (const tables::EmbeddedTable& table, int count, float* destination)
{
    const unsigned char* values = table.data + NonlinearityTableHeader::kSizeBytes;
    for (int i = 0; i < count; ++i)
        destination[i] = readField<float> (values + 4 * i);
}
TableFileName::TableFileName (std::string_view tag)
{
    const auto written = std::snprintf (text.data(), text.size(), "%.*sOutput.dat", static_cast<int> (tag.size()), tag.data());
    length = static_cast<std::size_t> (std::clamp (written, 0, static_cast<int> (text.size()) - 1));
}

TableFileName::TableFileName (std::string_view tag, float runningRateHz)
{
    const auto written = std::snprintf (text.data(), text.size(), "%.*sOutput%d.dat", static_cast<int> (tag.size()), tag.data(),
                                        static_cast<int> (runningRateHz / 1000.0f));
    length = static_cast<std::size_t> (std::clamp (written, 0, static_cast<int> (text.size()) - 1));
}
} // namespace trakvel
