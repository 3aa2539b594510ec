#include "calculator/InputText.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

QString CleanInputText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r'))
            return text.left(i);
    return text;
}

int LinesLeftOut(const QString &text)
{
    int count = 0;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            ++count;
    return count;
}

QValidator::State TInputTextValidator::validate(QString &input, int &pos) const
{
    const QString clean = CleanInputText(input);
    if (clean != input) {
        if (const int cut = LinesLeftOut(input))
            emit const_cast<TInputTextValidator *>(this)->LinesCut(cut);
        // The caret keeps its place among the characters that stay.
        pos = static_cast<int>(std::min<qsizetype>(pos, clean.size()));
        input = clean;
    }
    return Acceptable;
}
