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

#include <string>
#include <vector>

class TUserVariables;

struct TUserVariableLine
{
    std::string Name; // Windows-1252 bytes
    long double Value = 0;
    QString ValueText; // as the line writes it
};

namespace UserVariablesFile {

QByteArray Write(const TUserVariables &variables);

// Takes every readable line; the numbers (from 1) of the lines with no
// " = " or no number for a value go to `unreadable`. Blank lines are passed over.
void Read(const QByteArray &bytes, std::vector<TUserVariableLine> &lines, QList<int> &unreadable);

} // namespace UserVariablesFile
