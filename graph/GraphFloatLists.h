#pragma once

// A growing list of doubles (0-based) that keeps the extremes of the values
// added. Overwriting and clearing leave the extremes as they are.

#include <cstdint>
#include <vector>

class TFloatList
{
public:
    // Returns the new item's index.
    int32_t Add(double x);
    double GetItem(int32_t index) const;
    void SetItem(int32_t index, double x);
    void Delete(int32_t index);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

    double Min() const { return FMin; }
    double Max() const { return FMax; }

private:
    void checkIndex(int32_t index) const;

    std::vector<double> FItems;
    double FMin = 0;
    double FMax = 0;
};
