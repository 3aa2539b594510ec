#include "calculator/InputText.h"

#include <algorithm>

QString CleanInputText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r'))
            return text.left(i);
    return text;
}

QValidator::State TInputTextValidator::validate(QString &input, int &pos) const
{
    const QString clean = CleanInputText(input);
    if (clean != input) {
        // The caret keeps its place among the characters that stay.
        pos = static_cast<int>(std::min<qsizetype>(pos, clean.size()));
        input = clean;
    }
    return Acceptable;
}
