/*
 * Instantiates the diode stage once per table reader, to match the header's extern template
 * declarations.
 */
#include "DiodeStagesOS.h"

namespace trakvel
{
template class DiodeStageOS<Distortion3TableReader>;
template class DiodeStageOS<CrunchBoxTableReader>;
template class DiodeStageOS<RatTableReader>;
template class DiodeStageOS<DS1TableReader>;
template class DiodeStageOS<SuperLeadTableReader>;
} // namespace trakvel
