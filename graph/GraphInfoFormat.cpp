// GraphInfoFormat: the bubbles' value formatter, on the locale-free number spellings of the graph.
#include "graph/GraphInfoFormat.h"

#include "graph/GraphFloatText.h"

#include <algorithm>
#include <optional>

namespace {

// The user's texts are never handed to a printf-style function: a format
// that does not parse falls back instead of reading arguments that are not
// there.
struct Conversion
{
    bool LeftAlign = false;
    int Width = 0;
    int Precision = -1;
    QChar Kind;
};

QString General(double value, int32_t digits)
{
    return QString::fromStdString(GraphFloatText::General(value, std::clamp(digits, 1, 18), 0));
}

QString WithThousands(const QString &fixed)
{
    const int start = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    int end = fixed.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = fixed.size();
    QString text = fixed;
    for (int at = end - 3; at > start; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

QString Convert(const Conversion &c, double value)
{
    QString text;
    switch (c.Kind.toLower().unicode()) {
    case 'e':
        text = QString::fromStdString(GraphFloatText::Scientific(value, c.Precision < 0 ? 15 : c.Precision, 3));
        break;
    case 'f':
        text = QString::fromStdString(GraphFloatText::Fixed(value, std::min(c.Precision < 0 ? 2 : c.Precision, 18)));
        break;
    case 'n':
        text = WithThousands(
            QString::fromStdString(GraphFloatText::Fixed(value, std::min(c.Precision < 0 ? 2 : c.Precision, 18))));
        break;
    default:
        text = General(value, c.Precision < 0 ? 15 : std::max(c.Precision, 1));
        break;
    }
    if (text.size() < c.Width) {
        const QString pad(c.Width - text.size(), QLatin1Char(' '));
        text = c.LeftAlign ? text + pad : pad + text;
    }
    return text;
}

// Reads %[-][width][.precision]kind at `at` (just behind the "%"); moves
// `at` behind it. None for anything else.
std::optional<Conversion> ReadConversion(const QString &format, int &at)
{
    Conversion c;
    const auto digits = [&format, &at](int &number) {
        number = 0;
        bool any = false;
        while (at < format.size() && format[at].isDigit() && number < 1000) {
            number = number * 10 + format[at].digitValue();
            ++at;
            any = true;
        }
        return any;
    };
    if (at < format.size() && format[at] == QLatin1Char('-')) {
        c.LeftAlign = true;
        ++at;
    }
    digits(c.Width);
    if (at < format.size() && format[at] == QLatin1Char('.')) {
        ++at;
        if (!digits(c.Precision))
            c.Precision = 0;
    }
    if (at >= format.size())
        return std::nullopt;
    c.Kind = format[at++];
    if (!QStringLiteral("efgnEFGN").contains(c.Kind))
        return std::nullopt;
    // A width or precision beyond reason is a bad format, not a huge text.
    if (c.Width >= 1000 || c.Precision >= 1000)
        return std::nullopt;
    return c;
}

} // namespace

QString FormatInfoValue(const QString &format, double value, int32_t generalDigits)
{
    if (format.isEmpty())
        return General(value, generalDigits);
    QString text;
    int conversions = 0;
    for (int at = 0; at < format.size();) {
        const QChar ch = format[at++];
        if (ch != QLatin1Char('%')) {
            text += ch;
            continue;
        }
        if (at < format.size() && format[at] == QLatin1Char('%')) {
            text += QLatin1Char('%');
            ++at;
            continue;
        }
        const std::optional<Conversion> c = ReadConversion(format, at);
        if (!c || ++conversions > 1)
            return General(value, generalDigits);
        text += Convert(*c, value);
    }
    return text;
}
