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

void Read(const QByteArray &bytes, std::vector<TUserVariableLine> &lines, QList<int> &unreadable)
{
    lines.clear();
    unreadable.clear();
    const QStringList texts = Text::splitLines(Text::fromFile(bytes));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString &line = texts[i];
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype at = line.indexOf(QStringLiteral(" = "));
        const std::optional<long double> value =
            at < 0 ? std::nullopt : ExtendedText::Read(QStringView(line).mid(at + 3));
        // A name the engine cannot hold is no name it could find again.
        if (!value || Text::toExpression(line.left(at)).find(Text::ForeignCharacter) != std::string::npos) {
            unreadable << static_cast<int>(i + 1);
            continue;
        }
        lines.push_back({Text::toExpression(line.left(at)), *value, line.mid(at + 3)});
    }
}

} // namespace UserVariablesFile
