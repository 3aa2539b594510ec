#pragma once

// Values kept as text in the program's own files (the user variables), read
// by the engine's own number reader as a number typed into the input line
// is, and written as the shortest text that this reader turns back into the
// same 10-byte real. A value typed as 1E30 is therefore written as 1E30,
// although the reader's tenfold multiplications make it differ from the
// 10-byte real nearest to 10^30.

#include <optional>
#include <string>
#include <string_view>

// A decimal number as the input line reads it, whatever base and digit set
// the window has chosen: optional blanks, an optional sign, digits with an
// optional point, an optional exponent ("E3", "E+0003", "E-7"), optional
// blanks. Anything else, an empty text or a value the reader reports as an
// overflow gives no value. The engine's scanner and error state are left as
// they were.
std::optional<long double> ReadNumberText(std::string_view text);

// The shortest text, written with a digit before any point and either
// without an exponent ("0.25", "1500") or with one digit before the point and
// an exponent ("1E30", "2.5E-7"), that ReadNumberText turns back into `value`
// exactly; of two texts of the same length the one without an exponent.
// Every value typed as a number has one. Rounding at each of its steps, the
// reader cannot reach every 10-byte real, least of all far from 1 (beyond
// about 1E19 and below 1E-20): a value that no such text of up to 30
// significant digits reaches, an infinity or NaN gives no text.
std::optional<std::string> ShortestNumberText(long double value);
