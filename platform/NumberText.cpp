#include "platform/NumberText.h"

#include <locale.h>
#include <stdlib.h>
#include <type_traits>

#include "platform/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace NumberText {
namespace {

QStringView trimmedBlanks(QStringView text)
{
    return Text::trimmed(text, u" \t");
}

// Only plain ASCII number characters are passed on to from_chars; any other
// character makes the whole text malformed.
bool toAscii(QStringView text, std::string &out)
{
    out.clear();
    out.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
        out.push_back(char(c.unicode()));
    }
    return true;
}

// Steps over one leading sign; true when it was a minus.
bool skipSign(const std::string &s, std::size_t &i)
{
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::from_chars_result readExtendedInCLocale(const char *first, const char *last, long double &value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string text(first, last);
    char *end = nullptr;
    const long double v = strtold_l(text.c_str(), &end, cLocale);
    const char *stop = first + (end - text.c_str());
    if (!std::isfinite(v))
        return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

template <typename Real>
QString floatingToText(Real value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Room for the longest shortest text of a 10-byte real.
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// One strict reading for every floating type, so that a double is read
// directly rather than rounded twice through a wider type.
template <typename Real>
std::optional<Real> textToFloating(QStringView text)
{
    std::string s;
    if (!toAscii(trimmedBlanks(text), s) || s.empty())
        return std::nullopt;
    std::size_t start = 0;
    const bool negative = skipSign(s, start);
    // from_chars would take "inf", "nan" and a second sign; none of them is a
    // number in a settings file.
    if (start >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[start])) || s[start] == '.'))
        return std::nullopt;
    Real value = 0;
    const char *first = s.data() + start;
    const char *last = s.data() + s.size();
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if constexpr (std::is_same_v<Real, long double>) {
        // libstdc++ reports a long double that rounds to a subnormal (or
        // to 0) as out of range and leaves the value unset; the C library's
        // reading in the C locale rounds it correctly.
        if (result.ec == std::errc::result_out_of_range)
            result = readExtendedInCLocale(first, last, value);
    }
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

QString realToText(double value)
{
    return floatingToText(value);
}

QString extendedToText(long double value)
{
    return floatingToText(value);
}

std::optional<double> textToReal(QStringView text)
{
    return textToFloating<double>(text);
}

std::optional<long double> textToExtended(QStringView text)
{
    return textToFloating<long double>(text);
}

double textToReal(QStringView text, double defaultValue)
{
    return textToReal(text).value_or(defaultValue);
}

std::optional<int32_t> textToInt(QStringView text)
{
    std::string s;
    if (!toAscii(trimmedBlanks(text), s) || s.empty())
        return std::nullopt;
    std::size_t i = 0;
    const bool negative = skipSign(s, i);
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return std::nullopt;
    uint64_t magnitude = 0;
    if (hex) {
        for (; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0)
                return std::nullopt;
            magnitude = magnitude * 16 + uint64_t(d);
            if (magnitude > 0xFFFFFFFFull)
                return std::nullopt;
        }
        uint32_t bits = uint32_t(magnitude);
        if (negative)
            bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + uint64_t(s[i] - '0');
        if (magnitude > 0x80000000ull)
            return std::nullopt;
    }
    if (!negative && magnitude > 0x7FFFFFFFull)
        return std::nullopt;
    return negative ? static_cast<int32_t>(0 - static_cast<int64_t>(magnitude))
                    : static_cast<int32_t>(magnitude);
}

int32_t textToInt(QStringView text, int32_t defaultValue)
{
    return textToInt(text).value_or(defaultValue);
}

double StrToFloat(const QString &text)
{
    if (const auto value = textToReal(text))
        return *value;
    throw EConvertError("'" + Text::toAnsi(text) + "' is not a valid floating point value");
}

int32_t StrToInt(const QString &text)
{
    if (const auto value = textToInt(text))
        return *value;
    throw EConvertError("'" + Text::toAnsi(text) + "' is not a valid integer value");
}

} // namespace NumberText
