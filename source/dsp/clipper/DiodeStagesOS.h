#pragma once

#include "DiodeStageOS.h"
#include "dsp/tables/ModelTableReaders.h"

namespace trakvel
{
/** The five models' diode clipping stages, identical but for their table. */
using Distortion3DiodeStageOS = DiodeStageOS<Distortion3TableReader>; // "CQXD1", one-dimensional
using CrunchBoxDiodeStageOS = DiodeStageOS<CrunchBoxTableReader>;     // "MQXD1", one-dimensional
using RatDiodeStageOS = DiodeStageOS<RatTableReader>;                 // "PQXD1", one-dimensional
using DS1DiodeStageOS = DiodeStageOS<DS1TableReader>;                 // "HQXD1", two-dimensional
using SuperLeadDiodeStageOS = DiodeStageOS<SuperLeadTableReader>;     // "LQXD1", two-dimensional

extern template class DiodeStageOS<Distortion3TableReader>;
extern template class DiodeStageOS<CrunchBoxTableReader>;
extern template class DiodeStageOS<RatTableReader>;
extern template class DiodeStageOS<DS1TableReader>;
extern template class DiodeStageOS<SuperLeadTableReader>;
} // namespace trakvel
