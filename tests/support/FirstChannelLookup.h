#pragma once

#include "dsp/lanes/Lanes.h"
#include "dsp/tables/Diode1TableReader.h"
#include "dsp/tables/Diode2TableReader.h"

namespace trakvel::testing
{
/** One value of the first channel through a reader, in place, as the product's mono loop reads
    it: the grid taken from the reader and, for a reader with memory, the first channel's previous
    output too, the new one handed back (the second channel's is left as it was). */
inline void lookUpFirstChannel (const Diode1TableReader& reader, double& v)
{
    Diode1TableReader::lookup (reader.grid(), v);
}

inline void lookUpFirstChannel (Diode2TableReader& reader, double& v)
{
    const Lanes<2> memory = reader.memory();
    double previous = memory[0];
    Diode2TableReader::lookup (reader.grid(), v, previous);
    reader.setMemory (Lanes<2> { previous, memory[1] });
}
} // namespace trakvel::testing
