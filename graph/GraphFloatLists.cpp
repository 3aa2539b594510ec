/*
 * Stores doubles in a vector and keeps the smallest and largest values ever added: the first Add
 * into an empty list sets both, and later Adds widen them. Every indexed access goes through
 * checkIndex, which throws std::out_of_range.
 */
#include "graph/GraphFloatLists.h"

#include <stdexcept>
#include <string>

int32_t TFloatList::Add(double x)
{
    if (FItems.empty()) {
        FMin = x;
        FMax = x;
    } else {
        if (x < FMin)
            FMin = x;
        if (x > FMax)
            FMax = x;
    }
    FItems.push_back(x);
    return Count() - 1;
}

// The list error of the class library, with its message.
void TFloatList::checkIndex(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

double TFloatList::GetItem(int32_t index) const
{
    checkIndex(index);
    return FItems[std::size_t(index)];
}

void TFloatList::SetItem(int32_t index, double x)
{
    checkIndex(index);
    FItems[std::size_t(index)] = x;
}

void TFloatList::Delete(int32_t index)
{
    checkIndex(index);
    FItems.erase(FItems.begin() + index);
}

void TFloatList::Clear()
{
    FItems.clear();
}
