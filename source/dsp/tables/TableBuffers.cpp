#include "TableBuffers.h"

#include <algorithm>

namespace trakvel
{
TableBuffers::TableBuffers (const TableBuffers& other)
    : bufferA (other.bufferA), bufferB (other.bufferB), loadIntoA (other.loadIntoA), ready (other.ready)
{
    if (other.currentTable == other.bufferA.data() && other.currentTable != nullptr)
        currentTable = bufferA.data();
    else if (other.currentTable == other.bufferB.data() && other.currentTable != nullptr)
        currentTable = bufferB.data();
}

TableBuffers& TableBuffers::operator= (const TableBuffers& other)
{
    if (this != &other)
        *this = TableBuffers (other);
    return *this;
}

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
