#include "PluginIdentity.h"

#include <cstdio>

namespace trakvel::identity
{
int vst2CanDo (std::string_view capability)
{
    constexpr std::string_view refused[] { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents",
                                           "sendVstEvents",    "sendVstMidiEvent",    "sendVstMidiEvents",
                                           "openCloseAnyThread" };
    constexpr std::string_view accepted[] { "receiveVstTimeInfo", "conformsToWindowRules", "bypass" };

    for (auto c : refused)
        if (c == capability)
            return -1;

    for (auto c : accepted)
        if (c == capability)
            return 1;

    return 0;
}

std::array<char, 33> vst3ClassIdText (bool controller)
{
    std::array<char, 33> text {};
    const int kind = ('V' << 16) | ('S' << 8) | (controller ? 'E' : 'T');
    auto* out = text.data();
    out += std::snprintf (out, 7, "%06X", kind);
    out += std::snprintf (out, 9, "%08X", vst2UniqueId());

    for (std::size_t i = 0; i < 9; ++i)
    {
        auto c = i < kPluginName.size() ? std::uint8_t (kPluginName[i]) : std::uint8_t (0);

        if (c >= 'A' && c <= 'Z')
            c = std::uint8_t (c + ('a' - 'A'));

        out += std::snprintf (out, 3, "%02X", c);
    }

    return text;
}
} // namespace trakvel::identity
