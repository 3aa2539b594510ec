/*
 * Checks the Celsius, Fahrenheit and Kelvin conversions at the known fixed points of the scales,
 * against F = 9/5 C + 32 and K = C + 273.15, and as round trips from -1000 to 1E300.
 */
#include "engine/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance is 1E-15 relative to the expected value, but absolute below magnitude 1, so an
// expected 0 allows up to 1E-15.
void ExpectClose(long double actual, long double expected)
{
    EXPECT_LE(std::fabs(actual - expected), 1E-15L * std::fmax(1.0L, std::fabs(expected)))
        << "actual " << static_cast<double>(actual) << " expected " << static_cast<double>(expected);
}

TEST(UnitsTest, FixedPointsOfTheScales)
{
    ExpectClose(CelsiusToFahrenheit(100), 212);
    ExpectClose(CelsiusToFahrenheit(0), 32);
    ExpectClose(CelsiusToFahrenheit(-40), -40);
    ExpectClose(CelsiusToFahrenheit(-273.15L), -459.67L);
    ExpectClose(FahrenheitToCelsius(212), 100);
    ExpectClose(FahrenheitToCelsius(32), 0);
    ExpectClose(FahrenheitToCelsius(-40), -40);
    ExpectClose(FahrenheitToCelsius(98.6L), 37);
    // These Kelvin checks use exact equality, so adding or subtracting 273.15 must give exactly
    // the same long double.
    EXPECT_EQ(CelsiusToKelvin(0), 273.15L);
    EXPECT_EQ(CelsiusToKelvin(-273.15L), 0.0L);
    EXPECT_EQ(KelvinToCelsius(273.15L), 0.0L);
    ExpectClose(KelvinToCelsius(0), -273.15L);
    ExpectClose(KelvinToCelsius(373.15L), 100);
}

TEST(UnitsTest, ConversionsFollowTheirDefinitions)
{
    // F = 9/5 C + 32 and K = C + 273.15, checked against the textbook forms.
    for (long double c : {-1000.0L, -17.5L, 0.001L, 36.6L, 1E6L, 1E300L}) {
        ExpectClose(CelsiusToFahrenheit(c), c * 9 / 5 + 32);
        ExpectClose(FahrenheitToCelsius(CelsiusToFahrenheit(c)), c);
        ExpectClose(KelvinToCelsius(CelsiusToKelvin(c)), c);
    }
    for (long double f : {-459.67L, 0.0L, 451.0L})
        ExpectClose(FahrenheitToCelsius(f), (f - 32) * 5 / 9);
}

} // namespace
