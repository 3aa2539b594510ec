#pragma once

// The units of the unit converter, by category. Categories and units are
// numbered from 1 as the window's menu tags and edit tags count them.

#include <QString>

namespace ConvUnits {

constexpr int CategoryCount = 9;
constexpr int MaxUnits = 20;

enum Category {
    Length = 1,
    Temperature = 2,
    Volume = 3,
    Area = 4,
    Time = 5,
    Mass = 6,
    Force = 7,
    Acceleration = 8,
    Energy = 9,
};

int UnitCount(int category);
QString UnitName(int category, int unit);
// The unit's size in its category's base unit (metre, litre, square metre,
// second, kilogram, newton, metre per second squared, joule); not used for
// temperatures.
long double UnitValue(int category, int unit);
// The number of units `to` in one unit `from` (1 for the same unit).
long double ConversionFactor(int category, int from, int to);
// The range a value of the unit may take: absolute zero for temperatures;
// any length; no negative amount of anything else.
long double UnitMinimum(int category, int unit);
long double UnitMaximum(int category, int unit);

// The values of every temperature scale for `value` on scale `from`
// (1 Celsium .. 5 Réaumur), index 1..5; index 0 unused.
struct TTemperatures {
    long double Scale[6] = {};
};
TTemperatures ConvertTemperature(int from, long double value);

} // namespace ConvUnits
