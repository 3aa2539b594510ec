#pragma once

// Nice numbers for axes: the nice number near a value, and a range rounded
// outward to nice limits with a nice step.

#include <cstdint>
#include <memory>

// Nice numbers: 1, 2, 5 or 10 times a power of ten.
class TNiceNum
{
public:
    // The nice number near x (rounded when `round`, else the one at or
    // above it); MissingValue when x <= 0 or the value cannot be computed.
    double NiceNum(double x, bool round) const;
};

// Rounds a range outward to nice limits with a nice step for a number of
// ticks.
class TNiceNumbers
{
public:
    TNiceNumbers(int32_t tickCount, double a, double b);

    // Nothing for an empty range, fewer than two ticks, or a range whose nice
    // numbers cannot be computed: the limits and step keep their values.
    void Compute();

    double Min = 0;
    double Max = 0;
    double NiceMin = 0;
    double NiceMax = 1;
    double NiceStep = 0.1;
    int32_t TickCount = 0;

private:
    std::unique_ptr<TNiceNum> FHelper;
};
