#pragma once

// 10-byte reals as file text, independent of the locale and of the notation
// and base the window shows.

#include <QString>
#include <QStringView>

#include <optional>

namespace ExtendedText {

// The shortest decimal text that reads back as the same 10-byte value, with
// "." as the separator and an exponent when that is shorter ("1.5",
// "0.1", "1e+300"). Infinities and NaN have no such text: they give "0".
QString Shortest(long double value);

// Reads a decimal number: optional blanks, an optional sign, digits with an
// optional point, an optional exponent ("E+0003", "e-7", "E3"), optional
// blanks. Covers the shortest text above and the scientific, fixed and
// engineering texts of the result line. Anything else, an empty text or a
// value beyond the range of a 10-byte real gives no value.
std::optional<long double> Read(QStringView text);

} // namespace ExtendedText
