#include "TableBuffers.h"

#include <algorithm>

namespace trakvel
{
void TableBuffers::reserve (int count)
{
    if (count <= capacity())
        return;

    const bool aWasCurrent = currentTable == bufferA.data();
    const bool bWasCurrent = currentTable == bufferB.data();
    bufferA.resize (static_cast<std::size_t> (count), 0.0f);
    bufferB.resize (static_cast<std::size_t> (count), 0.0f);
    if (aWasCurrent && currentTable != nullptr)
        currentTable = bufferA.data();
    if (bWasCurrent && currentTable != nullptr)
        currentTable = bufferB.data();
}

float* TableBuffers::loadTarget()
{
    if (! isAllocated())
        return nullptr;
    return loadIntoA ? bufferA.data() : bufferB.data();
}

void TableBuffers::swap()
{
    if (! ready)
        return;
    currentTable = loadIntoA ? bufferA.data() : bufferB.data();
    loadIntoA = ! loadIntoA;
    ready = false;
}

void TableBuffers::installSilence()
{
    std::fill (bufferA.begin(), bufferA.end(), 0.0f);
    std::fill (bufferB.begin(), bufferB.end(), 0.0f);
    currentTable = bufferA.data();
    loadIntoA = false;
    ready = false;
}
} // namespace trakvel
