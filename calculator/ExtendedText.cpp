#include "calculator/ExtendedText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ExtendedText {

QString Shortest(long double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<long double> Read(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t'))
        ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t'))
        --e;
    std::string s;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = text[i].unicode();
        // Only plain number characters reach from_chars, which would also
        // take "inf", "nan" and hexadecimal digits.
        const bool numberChar = (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' ||
                                c == u'e' || c == u'E';
        if (!numberChar)
            return std::nullopt;
        s.push_back(static_cast<char>(c));
    }
    std::size_t start = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        start = 1;
    }
    if (start >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[start])) || s[start] == '.'))
        return std::nullopt;
    long double value = 0;
    const char *first = s.data() + start;
    const char *last = s.data() + s.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace ExtendedText
