#pragma once

// Temperature scale conversions of the unit converter.

long double FahrenheitToCelsius(long double x);
long double CelsiusToFahrenheit(long double x);
long double KelvinToCelsius(long double x);
long double CelsiusToKelvin(long double x);
