/*
 * Turns text of several lines into the one line the input line holds. The validator passes text
 * without line breaks untouched; otherwise it puts the first line that holds text in its place and
 * reports how many later lines with text were dropped.
 */
#include "calculator/InputText.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

TOneLine FirstLineWithText(const QString &text)
{
    static const QRegularExpression LineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = text.split(LineEnd);
    const auto holdsText = [](const QString &line) { return !line.trimmed().isEmpty(); };
    const auto first = std::find_if(lines.begin(), lines.end(), holdsText);
    // No line holds text, so the first line is kept, blanks and all. split always gives at least
    // one element, so first() has a line to return. "a\n\nb\nc" gives "a" with 2 lines left out.
    if (first == lines.end())
        return {lines.first(), 0};
    return {*first, static_cast<int>(std::count_if(first + 1, lines.end(), holdsText))};
}

QValidator::State TInputTextValidator::validate(QString &input, int &pos) const
{
    if (!input.contains(QLatin1Char('\n')) && !input.contains(QLatin1Char('\r')))
        return Acceptable;
    const TOneLine one = FirstLineWithText(input);
    if (one.LinesLeftOut > 0)
        emit const_cast<TInputTextValidator *>(this)->LinesCut(one.LinesLeftOut);
    // The caret keeps its place among the characters that stay.
    pos = static_cast<int>(std::min<qsizetype>(pos, one.Line.size()));
    input = one.Line;
    return Acceptable;
}
