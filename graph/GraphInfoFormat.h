// GraphInfoFormat: the values of the information bubbles written by the user's format texts.
#pragma once

#include <QString>

#include <cstdint>

// Writes one value by a format text: literal text, "%%", and one
// %[-][width][.precision] conversion e, f, g or n in either case (e: the
// significant digits, default 15, and an exponent of at least 3 digits; f
// and n: the decimals, default 2, n with "," between thousands; g: at most
// that many significant digits, default 15). The decimal point is "."
// whatever the locale. Any other conversion, "*", or a second conversion
// gives the general format with generalDigits digits: a bad format never
// fails. An empty format is the general format too.
QString FormatInfoValue(const QString &format, double value, int32_t generalDigits);
