#include "calculator/UserVariablesFile.h"

#include "calculator/ExtendedText.h"
#include "engine/UserVariables.h"
#include "platform/Text.h"

#include <QString>
#include <QStringList>

namespace UserVariablesFile {

QByteArray Write(const TUserVariables &variables)
{
    QByteArray out;
    for (std::size_t i = 0; i < variables.Count(); ++i) {
        out += QByteArray::fromStdString(variables[i].Name);
        out += " = ";
        out += ExtendedText::Shortest(variables[i].Value).toLatin1();
        out += "\r\n";
    }
    return out;
}

bool Read(const QByteArray &bytes, std::vector<TUserVariableLine> &lines)
{
    std::vector<TUserVariableLine> read;
    for (const QString &line : Text::splitLines(Text::fromAnsi(bytes))) {
        const qsizetype at = line.indexOf(QStringLiteral(" = "));
        if (at < 0)
            return false;
        const std::optional<long double> value = ExtendedText::Read(QStringView(line).mid(at + 3));
        if (!value)
            return false;
        read.push_back({Text::toAnsi(line.left(at)), *value, line.mid(at + 3)});
    }
    lines = std::move(read);
    return true;
}

} // namespace UserVariablesFile
