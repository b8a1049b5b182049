#pragma once

#include "DoubleQuad.h"

namespace trakvel
{
/** Eight doubles side by side: the filters of two oversampled sections (the wet signal's and the
    dry path's) in one step.

    A compiler vector like DoubleQuad: each operation is the plain IEEE operation on each lane.
    Code compiled with AVX-512 (see InstructionSet.h) holds one in a single register; with AVX the
    compiler splits it into two quads. Only always-inlined functions compiled with AVX-512 take or
    return one. */
using DoubleOcto = double __attribute__ ((vector_size (64)));

[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline DoubleOcto loadOcto (const double* eightValues)
{
    DoubleOcto o;
    __builtin_memcpy (&o, eightValues, sizeof (o));
    return o;
}

[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline void storeOcto (double* eightValues, DoubleOcto o) { __builtin_memcpy (eightValues, &o, sizeof (o)); }

[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline DoubleOcto splatOcto (double value)
{
    return DoubleOcto { value, value, value, value, value, value, value, value };
}

/** low in lanes 0-3, high in lanes 4-7. */
[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline DoubleOcto joinQuads (DoubleQuad low, DoubleQuad high)
{
    return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline DoubleQuad lowQuad (DoubleOcto o) { return __builtin_shufflevector (o, o, 0, 1, 2, 3); }
[[gnu::always_inline]] TRAKVEL_EIGHT_LANE_TARGET inline DoubleQuad highQuad (DoubleOcto o) { return __builtin_shufflevector (o, o, 4, 5, 6, 7); }
} // namespace trakvel
