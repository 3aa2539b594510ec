// GraphAxisScale: an axis's tick computation and label texts.
#include "graph/GraphAxisScale.h"

#include "graph/GraphArithmetic.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphUtils.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <utility>

namespace {

// Inside the 32-bit range, ends excluded.
bool InInt32Range(long double x)
{
    return x > -2147483648.0L && x < 2147483647.0L;
}

// Ticks for 1 <= range < 10 times scale: steps of a tenth, a fifth or a
// half of the scale, whole when `whole`.
void TicksInDecade(TAxisScale &s, long double range, long double scale, bool whole)
{
    auto step = [&](long double part) { return whole ? double(RoundInt64(scale / part)) : double(scale / part); };
    if (range < 2) {
        s.TickCount = RoundInt32(10 * range) + 1;
        s.TicksPerLabel = 5;
        s.TickStep = step(10);
    } else if (range <= 5) {
        s.TickCount = RoundInt32(5 * range) + 1;
        s.TicksPerLabel = 5;
        s.TickStep = step(5);
    } else {
        s.TickCount = RoundInt32(2 * range) + 1;
        s.TicksPerLabel = 4;
        s.TickStep = step(2);
    }
}

// Integer labels: whole steps, every tick labelled while the range is small.
// Returns false when the general rule has to run instead.
bool IntegerTicks(TAxisScale &s, long double range)
{
    if (range < 2) {
        s.TickCount = 3;
        s.TicksPerLabel = 1;
        s.TickStep = 1;
        return true;
    }
    if (range <= 5) {
        s.TickCount = RoundInt32(range) + 2;
        s.TicksPerLabel = 1;
        s.TickStep = 1;
        return true;
    }
    if (range <= 10) {
        s.TickCount = RoundInt32(range / 2) + 2;
        s.TicksPerLabel = 1;
        s.TickStep = 2;
        return true;
    }
    long double scale = 1;
    while (range >= 10) {
        scale *= 10;
        range /= 10;
    }
    TicksInDecade(s, range, scale, true);
    s.LabelDigits = 0;
    return true;
}

} // namespace

void ComputeNiceRange(TAxisScale &s, double &min, double &max, const TNiceRangeOptions &options)
{
    s.LabelDigits = 1;
    if (min > max)
        std::swap(min, max);
    // The range of two doubles is always finite in extended precision; a NaN
    // end is what this check meets, and it keeps every loop below finite.
    const long double fullRange = CheckFinite(static_cast<long double>(max) - min);
    if (fullRange == 0)
        return;

    if (options.LabelsStyle == asInteger && (options.Zoomed || options.NoData || fullRange <= 10)) {
        IntegerTicks(s, fullRange);
        return;
    }

    long double range = fullRange;
    while (range < 1)
        range *= 10;
    s.LabelDigits = range > 100 ? 0 : 1;

    long double scale = 1;
    range = fullRange;
    while (range < 1) {
        scale /= 10;
        range *= 10;
        s.LabelDigits += 1;
    }
    while (range >= 10) {
        scale *= 10;
        range /= 10;
    }
    TicksInDecade(s, range, scale, false);

    // Finite for every digit count a finite range gives (at most about 330).
    const long double p = CheckFinite(RealPower(10, s.LabelDigits + 1));
    if (options.AutoMax && !options.Zoomed && InInt32Range(p * max))
        max = double(RoundInt64(p * max) / p);
    if (InInt32Range(p * min)) {
        s.FirstTick = double(RoundInt64(p * min) / p);
    } else {
        const std::string fixed = GraphFloatText::Fixed(min, s.LabelDigits);
        s.FirstTick = NumberText::textToReal(QString::fromStdString(fixed), min);
    }
}

QString LabelText(int digits, double value, double step, bool logarithmic)
{
    QString text;
    FloatToLabelText(digits, 1, text, value);
    while (text.size() > 1 && text.front() == u' ')
        text.remove(0, 1);
    if (text.size() >= 2 && text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    if (!logarithmic && value != 0 && std::fabs(step / value) > 1000000)
        text = QStringLiteral("0.0");
    return text;
}

double RoundTo21Decimals(double value)
{
    const long double scaled = static_cast<long double>(value) * 1e21L;
    return std::fabs(scaled) < 9.2e18L ? double(std::nearbyint(scaled) / 1e21L) : value;
}

QString DateLabelText(double value)
{
    // The day count's epoch, in UTC so that no time zone shifts the day.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return QString();
    // Whole days and the time of day to the millisecond: a sum of tick steps
    // a hair off a whole day is that day, without a time.
    double days = std::trunc(value);
    qint64 ms = qint64(std::llround(std::fabs(value - days) * 86400000.0));
    if (ms == 86400000) {
        days += value < 0 ? -1 : 1;
        ms = 0;
    }
    // Before the epoch the fraction is still the time of that day.
    const QDateTime at = epoch.addDays(qint64(days)).addMSecs(ms);
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(at.date(), QLocale::ShortFormat);
    if (ms == 0)
        return date;
    return date + u' ' + locale.toString(at.time(), QLocale::ShortFormat);
}
