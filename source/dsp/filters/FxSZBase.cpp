/*
 * Instantiates filter orders 1 to 4, which the header declares extern.
 */
#include "FxSZBase.h"

namespace trakvel
{
template class FxSZBaseOrder<1>;
template class FxSZBaseOrder<2>;
template class FxSZBaseOrder<3>;
template class FxSZBaseOrder<4>;
} // namespace trakvel
