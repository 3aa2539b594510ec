#include "calculator/InputText.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/Text.h"

namespace {

bool Representable(QChar c)
{
    const ushort u = c.unicode();
    if (u < 32 || u == 127 || (u >= 128 && u < 160))
        return false;
    if (u < 128 || u <= 255)
        return true;
    // Windows-1252 maps its bytes 128..159 to other characters; a character
    // is kept when it survives the round trip.
    const std::string bytes = Text::toAnsi(QString(c));
    return bytes.size() == 1 && Text::fromAnsi(bytes) == QString(c) && static_cast<unsigned char>(bytes[0]) >= 128;
}

} // namespace

QString CleanInputText(const QString &text)
{
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
            end = i;
            break;
        }
    QString clean;
    clean.reserve(end);
    for (qsizetype i = 0; i < end; ++i)
        if (Representable(text[i]))
            clean += text[i];
    return clean;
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
        pos = static_cast<int>(CleanInputText(input.left(pos)).size());
        input = clean;
    }
    return Acceptable;
}
