#include "PortableNames.h"

namespace trakvel
{
namespace
{
bool isDeviceName (const juce::String& name)
{
    // Windows reads the device name up to the first dot and ignores spaces after it.
    const auto base = name.upToFirstOccurrenceOf (".", false, false).trimCharactersAtEnd (" ");

    for (const auto* device : { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" })
        if (base.equalsIgnoreCase (device))
            return true;

    // COM and LPT with one digit; Microsoft's naming rules count the superscript digits 1 to 3 too.
    if (base.length() != 4)
        return false;

    const auto port = base.substring (0, 3);
    const auto number = base[3];
    return (port.equalsIgnoreCase ("COM") || port.equalsIgnoreCase ("LPT"))
           && ((number >= '1' && number <= '9') || number == 0xb9 || number == 0xb2 || number == 0xb3);
}
} // namespace

NameFault faultOfName (const juce::String& name)
{
    if (name.isEmpty())
        return NameFault::empty;

    if (name.containsAnyOf ("<>:\"/\\|?*"))
        return NameFault::reservedCharacter;

    for (const auto c : name)
        if (c < 0x20)
            return NameFault::controlCharacter;

    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return NameFault::endsWithDotOrSpace;

    return isDeviceName (name) ? NameFault::deviceName : NameFault::none;
}
} // namespace trakvel
