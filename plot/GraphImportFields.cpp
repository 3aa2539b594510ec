// GraphImportFields: the delimiter set of series imports and the field splitting of imported text lines.
#include "plot/GraphImportFields.h"

#include "platform/NumberText.h"
#include "platform/Text.h"

QString &ImportDelimiters()
{
    // The set is a function-local static returned by reference, so whatever a caller stores in it
    // is used by every later split.
    static QString delimiters = QStringLiteral(" ,\t") + QChar(0) + QChar(0);
    return delimiters;
}

QString NextField(QString &text)
{
    QString field;
    for (const QChar delimiter : ImportDelimiters()) {
        const qsizetype at = text.indexOf(delimiter);
        if (at < 0)
            continue;
        field = text.left(at);
        // Only copies of the winning delimiter are skipped. For example, with the text "1, 2" the
        // blank wins at index 2, so the field is "1," and the text left is "2".
        qsizetype rest = at + 1;
        while (rest < text.size() && text.at(rest) == delimiter)
            ++rest;
        text.remove(0, rest);
        break;
    }
    // An empty field means no delimiter was found or the text starts with one. For example, " 5"
    // comes back whole as " 5", and the text is emptied.
    if (field.isEmpty()) {
        field = text;
        text.clear();
    }
    return field;
}

QString NthField(const QString &text, int n)
{
    QString rest = text;
    QString field;
    // When n is zero or negative, no field is taken and the result is empty.
    for (int i = 0; i < n; ++i)
        field = NextField(rest);
    return field;
}

QStringList ImportLines(const QString &text)
{
    QStringList lines = Text::splitLines(text);
    lines.removeAll(QString());
    return lines;
}

bool ImportNumber(const QString &text, double &value)
{
    const std::optional<double> number = NumberText::textToReal(text);
    if (!number)
        return false;
    value = *number;
    return true;
}
