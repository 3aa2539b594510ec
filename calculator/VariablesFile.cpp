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

bool Read(const QByteArray &bytes, TVariablesFileContent &content)
{
    const QStringList lines = Text::splitLines(Text::fromFile(bytes));
    if (lines.size() < 20)
        return false;
    TVariablesFileContent read;
    for (qsizetype i = 0; i < 10; ++i) {
        const std::optional<long double> value = ExtendedText::Read(lines[i]);
        if (!value)
            return false;
        read.Values[std::size_t(i)] = *value;
    }
    for (qsizetype i = 0; i < 10; ++i)
        read.Expressions[std::size_t(i)] = lines[10 + i];
    content = std::move(read);
    return true;
}

} // namespace VariablesFile
