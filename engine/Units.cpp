#include "engine/Units.h"

// Both scales meet at -40, so shifting there turns the conversion into a
// single scale factor.
long double FahrenheitToCelsius(long double x)
{
    return (x + 40) * 0.55555555555555555556L - 40;
}

long double CelsiusToFahrenheit(long double x)
{
    return (x + 40) * 1.8L - 40;
}

long double KelvinToCelsius(long double x)
{
    return x - 273.15L;
}

long double CelsiusToKelvin(long double x)
{
    return x + 273.15L;
}
