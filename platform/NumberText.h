#pragma once

// Numbers written to files and read back from them never depend on the user's
// locale: the decimal separator is always '.', whatever QLocale or the C
// locale say.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace NumberText {

// The shortest text that reads back as the same double, e.g. "25.4", "1e+30".
// Infinities and NaN have no text of their own here; they become "0".
QString realToText(double value);
// The same for a 10-byte real ("0.1" stays "0.1", not its double's digits).
QString extendedToText(long double value);

// Reads a real with '.' as the decimal separator: optional blanks, an
// optional sign, digits with an optional point, an optional exponent, optional
// blanks. Anything else, an empty text, a value out of range or a value that
// is not finite gives no value.
std::optional<double> textToReal(QStringView text);
double textToReal(QStringView text, double defaultValue);
// The same reading for a 10-byte real; the range is that of long double.
std::optional<long double> textToExtended(QStringView text);

// Reads a 32-bit integer the way the class library's integer conversion does:
// optional blanks and sign, then decimal digits, or hexadecimal digits after
// "$", "0x" or "0X". Hexadecimal values up to 8 digits wrap into the signed
// range ("$FFFFFFFF" is -1); decimal values must fit. Nothing may follow.
std::optional<int32_t> textToInt(QStringView text);
int32_t textToInt(QStringView text, int32_t defaultValue);

// The conversion error of the class library: thrown by the strict readers
// below, with the library's message texts, so that a handler edge shows it.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const std::string &message) : std::runtime_error(message) {}
};

// "'<text>' is not a valid floating point value" on failure.
double StrToFloat(const QString &text);
// "'<text>' is not a valid integer value" on failure.
int32_t StrToInt(const QString &text);

} // namespace NumberText
