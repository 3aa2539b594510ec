/*
 * Writes and reads the ten values and ten expression texts of the predefined variables as twenty
 * CR LF lines. Read parses into a local copy and moves it into content only after all ten value
 * lines read as numbers, so a failure leaves the caller's data untouched. Lines after the
 * twentieth are ignored.
 */
#include "calculator/VariablesFile.h"

#include "calculator/ExtendedText.h"
#include "engine/NlxFormat.h"
#include "platform/Text.h"

#include <QStringList>

namespace VariablesFile {

QByteArray Write(const TVariablesFileContent &content)
{
    QStringList lines;
    for (long double value : content.Values)
        lines << QString::fromStdString(ScientificConversion(value, 23));
    for (const QString &expression : content.Expressions)
        lines << expression;
    return Text::toFile(Text::joinLinesCrLf(lines));
}

bool Read(const QByteArray &bytes, TVariablesFileContent &content, QString *why)
{
    const QStringList lines = Text::splitLines(Text::fromFile(bytes));
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (lines.size() < 20)
        return refuse(QStringLiteral("The file has %1 line%2; a variables file has 20")
                          .arg(lines.size())
                          .arg(lines.size() == 1 ? QString() : QStringLiteral("s")));
    TVariablesFileContent read;
    for (qsizetype i = 0; i < 10; ++i) {
        const std::optional<long double> value = ExtendedText::Read(lines[i]);
        if (!value)
            return refuse(QStringLiteral("Line %1 holds no number").arg(i + 1));
        read.Values[std::size_t(i)] = *value;
    }
    for (qsizetype i = 0; i < 10; ++i)
        read.Expressions[std::size_t(i)] = lines[10 + i];
    content = std::move(read);
    return true;
}

} // namespace VariablesFile
