#pragma once

// The number spellings of the plotting library, independent of any locale.
// Decimal rounding is done on the exact decimal value of the double, halves
// away from zero. Values that are not finite are spelt "INF", "-INF", "NAN".

#include <string>

namespace GraphFloatText {

// Fixed notation with `decimals` decimals ("0.5000", "-12.0"); a value that
// rounds to zero carries no sign.
std::string Fixed(double x, int decimals);

// Fixed notation right-aligned in a field of `width` characters (blanks in
// front; a longer text is not cut).
std::string FixedWidth(double x, int width, int decimals);

// Scientific notation with `significant` digits (1 to 18): a "-" for a
// negative value, one digit, the point and the further digits (no point for
// one digit), "E", the exponent's sign and at least `exponentDigits` digits.
std::string Scientific(double x, int significant, int exponentDigits);

// The run-time library's scientific form in a field of `width` characters: a
// blank or "-", one digit, the point, width - 9 further digits (at least one,
// at most 17), "E", the exponent's sign and four exponent digits. Width 23
// gives the default form " 1.50000000000000E+0000".
std::string ScientificWidth(double x, int width);

// The general format with `precision` significant digits (1 to 18): fixed
// notation when the rounded value is at least 0.00001 and has no more integer
// digits than the precision, else scientific notation (mantissa, "E", a minus
// sign only for a negative exponent, at least `exponentDigits` exponent
// digits); trailing zeros dropped. Zero is "0".
std::string General(double x, int precision, int exponentDigits);

} // namespace GraphFloatText
