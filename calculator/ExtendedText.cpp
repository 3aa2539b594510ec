#include "calculator/ExtendedText.h"

#include <cmath>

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
    for (QChar c : text)
        if (c.unicode() > 127)
            return std::nullopt;
    return ReadNumberText(text.toLatin1().toStdString());
}

} // namespace ExtendedText
