#pragma once

#include <vector>

#include "FxModuleBase.h"

namespace trakvel
{
/** A block processor with indexed float parameters and a block size.

    The parameter array is empty until the concrete class allocates it with allocateParameters(). Callers of getParameter pass an index from 0 to the
    number of parameters minus 1; other indices read as 0. */
class FxBase : public FxModuleBase
{
public:
    virtual void setParameter (int index, float value) = 0;
    virtual void updateParameter (int index) = 0;
    virtual float getDefaultParameterValue (int index) const = 0;
    float getParameter (int index) const;
    int getNumParameters() const { return static_cast<int> (parameterValues.size()); }
    virtual void setBlockSize (int numSamples) { blockSize = numSamples; }
    int getBlockSize() const { return blockSize; }
    virtual void updateAllParameters() = 0;

protected:
    /** Gives the object count parameters, all 0 until set. */
    void allocateParameters (int count);

    /** Stores value when index names a parameter; answers whether it did. */
    bool storeParameterValue (int index, float value);

private:
    std::vector<float> parameterValues;
    int blockSize = 0;
};
} // namespace trakvel
