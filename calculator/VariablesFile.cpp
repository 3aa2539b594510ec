#include "calculator/VariablesFile.h"

#include "calculator/ExtendedText.h"
#include "engine/NlxFormat.h"

#include <QString>

#include <vector>

namespace {

// Lines ended by CR LF, LF or CR, as bytes (expressions are Windows-1252).
std::vector<QByteArray> SplitLines(const QByteArray &bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(bytes.mid(start));
    return lines;
}

} // namespace

namespace VariablesFile {

QByteArray Write(const TVariablesFileContent &content)
{
    QByteArray out;
    for (long double value : content.Values) {
        out += QByteArray::fromStdString(ScientificConversion(value, 23));
        out += "\r\n";
    }
    for (const std::string &expression : content.Expressions) {
        out += QByteArray::fromStdString(expression);
        out += "\r\n";
    }
    return out;
}

bool Read(const QByteArray &bytes, TVariablesFileContent &content)
{
    const std::vector<QByteArray> lines = SplitLines(bytes);
    if (lines.size() < 20)
        return false;
    TVariablesFileContent read;
    for (std::size_t i = 0; i < 10; ++i) {
        const std::optional<long double> value = ExtendedText::Read(QString::fromLatin1(lines[i]));
        if (!value)
            return false;
        read.Values[i] = *value;
    }
    for (std::size_t i = 0; i < 10; ++i)
        read.Expressions[i] = lines[10 + i].toStdString();
    content = std::move(read);
    return true;
}

} // namespace VariablesFile
