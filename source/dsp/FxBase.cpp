#include "FxBase.h"

namespace trakvel
{
float FxBase::getParameter (int index) const
{
    if (index < 0 || index >= getNumParameters())
        return 0.0f;
    return parameterValues[static_cast<std::size_t> (index)];
}

void FxBase::allocateParameters (int count)
{
    parameterValues.assign (static_cast<std::size_t> (count > 0 ? count : 0), 0.0f);
}

bool FxBase::storeParameterValue (int index, float value)
{
    if (index < 0 || index >= getNumParameters())
        return false;
    parameterValues[static_cast<std::size_t> (index)] = value;
    return true;
}
} // namespace trakvel
