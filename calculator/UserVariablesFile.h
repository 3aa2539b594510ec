#pragma once

// The user-variables file (*.USR): one line per variable, newest first,
// name + " = " + value, every line ended by CR LF. The value is written as
// the shortest decimal text that the input line reads back as the same
// 10-byte real (ExtendedText), with "." whatever notation and base the window
// shows; the reader also takes the scientific, fixed and engineering texts of
// the result line.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

class TUserVariables;

// A line that reads: its value, and where the line and its name stand in
// the file's text.
struct TUserVariableLine
{
    long double Value = 0;
    qsizetype Begin = 0;
    int32_t NameLength = 0; // the name runs up to the line's first " = "
    int32_t Length = 0;
};

struct TUserVariablesText
{
    QString Text; // the whole file
    std::vector<TUserVariableLine> Lines;
    // The numbers (from 1) of the lines with no " = " or no number for a value.
    QList<int> Unreadable;

    QStringView LineText(const TUserVariableLine &line) const
    {
        return QStringView(Text).sliced(line.Begin, line.Length);
    }
    QStringView NameText(const TUserVariableLine &line) const { return LineText(line).first(line.NameLength); }
    QStringView ValueText(const TUserVariableLine &line) const { return LineText(line).sliced(line.NameLength + 3); }
    // The name as the engine holds it (Windows-1252 bytes), in `out`.
    void Name(const TUserVariableLine &line, std::string &out) const;
};

namespace UserVariablesFile {

QByteArray Write(const TUserVariables &variables);

// Takes every readable line in one pass over the file's text, which the
// lines point into; blank lines are passed over.
TUserVariablesText Read(const QByteArray &bytes);

} // namespace UserVariablesFile
