#include "calculator/ExtendedText.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/NlxNumberText.h"
#include "platform/NumberText.h"

namespace ExtendedText {

QString Shortest(long double value)
{
    if (const std::optional<std::string> text = ShortestNumberText(value))
        return QString::fromStdString(*text);
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The exact text, its exponent written with a small "e" even where it
    // needs none.
    QString exact = NumberText::extendedToText(value);
    if (!exact.contains(QLatin1Char('e')))
        exact += QStringLiteral("e0");
    return exact;
}

std::optional<long double> Read(QStringView text)
{
    if (text.contains(QLatin1Char('e')))
        return NumberText::textToExtended(text);
    // The engine reads 8-bit text; a number is plain ASCII. A file holds
    // thousands of short numbers: no allocation for each.
    std::array<char, 64> small;
    std::string large;
    char *bytes = small.data();
    if (text.size() > qsizetype(small.size())) {
        large.resize(std::size_t(text.size()));
        bytes = large.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 127)
            return std::nullopt;
        bytes[i] = char(text[i].unicode());
    }
    return ReadNumberText(std::string_view(bytes, std::size_t(text.size())));
}

} // namespace ExtendedText
