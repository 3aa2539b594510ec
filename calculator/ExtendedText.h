#pragma once

// 10-byte reals as file text (the user variables), independent of the locale
// and of the notation and base the window shows. A value is written as the
// shortest text that the engine's own number reader turns back into it (a
// value typed as 1E30 is written as 1E30). A value that reader cannot reach
// is written with a small "e" ("2.4620131120510740887e+114"), which marks a
// text read exactly, as the files of earlier versions wrote every exponent.

#include <QString>
#include <QStringView>

#include <optional>

namespace ExtendedText {

// "1.5", "0.1", "1E30", "2.5E-7"; "...e..." for a value that only the exact
// reading reaches. Infinities and NaN have no such text: they give "0".
QString Shortest(long double value);

// Reads a decimal number: optional blanks, an optional sign, digits with an
// optional point, an optional exponent ("E+0003", "E-7", "E3"), optional
// blanks; as the input line reads it, or exactly when the exponent is written
// with a small "e". Covers the texts above and the scientific, fixed and
// engineering texts of the result line. Anything else, an empty text or a
// value beyond the range of a 10-byte real gives no value.
std::optional<long double> Read(QStringView text);

} // namespace ExtendedText
