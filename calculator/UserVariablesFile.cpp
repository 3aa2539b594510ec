/*
 * Writes each variable as its name, " = " and its shortest exact decimal text on one CR LF line,
 * and reads such text back in one pass. Read keeps the decoded text in its result and stores only
 * a value and offsets for each readable line, so the line, name and value views index into that
 * text. Lines with no " = ", no number after it, or a name holding a foreign character are listed
 * in Unreadable by their 1-based number.
 */
#include "calculator/UserVariablesFile.h"

#include "calculator/ExtendedText.h"
#include "engine/UserVariables.h"
#include "platform/Text.h"

#include <optional>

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

TUserVariablesText Read(const QByteArray &bytes)
{
    TUserVariablesText file;
    file.Text = Text::fromFile(bytes);
    file.Lines.reserve(std::size_t(bytes.count('\n')) + 1);
    const QStringView text(file.Text);
    std::string name;
    int number = 0;
    Text::forEachLine(text, [&](QStringView line) {
        ++number;
        if (line.trimmed().isEmpty())
            return;
        // A line of more than 2^31 characters is no variable's.
        const qsizetype at = line.size() <= INT32_MAX ? line.indexOf(u" = ") : -1;
        // The three characters of " = " are skipped before reading, e.g. "a = 2" gives at = 1 and
        // reads "2".
        const std::optional<long double> value = at < 0 ? std::nullopt : ExtendedText::Read(line.sliced(at + 3));
        name.clear();
        if (value)
            Text::appendExpression(name, line.first(at));
        // A name the engine cannot hold is no name it could find again.
        if (!value || name.find(Text::ForeignCharacter) != std::string::npos)
            file.Unreadable << number;
        else
            file.Lines.push_back({*value, line.data() - text.data(), int32_t(at), int32_t(line.size())});
    });
    return file;
}

} // namespace UserVariablesFile

void TUserVariablesText::Name(const TUserVariableLine &line, std::string &out) const
{
    out.clear();
    Text::appendExpression(out, NameText(line));
}
