#pragma once

// A save that failed, told the same way by every command that saves: the
// command's own text with the file's name ("Can't create file " + name), and
// on a second line the reason the system gave ("No space left on device").
// A failure without a reason is told by the first line alone. A file that
// could not be read is told in the same way.

#include <QString>

class TIniFile;

// The text: `what` + `fileName`, then the reason on a line of its own.
QString FailedSaveText(const QString &what, const QString &fileName, const QString &reason);

// `text` with the reason on a line of its own below it, when there is one:
// how every failure of a file is told, a save's or a read's.
QString WithReason(const QString &text, const QString &reason);

// Shows that text in the error box (OK).
void ShowFailedSave(const QString &what, const QString &fileName, const QString &reason);

// A file that could not be read, told in the same way: "Can't read file " +
// its name, the reason below, in the error box.
void ShowFailedRead(const QString &fileName, const QString &reason);

// Closes a settings file; changes that could not be written are told as
// "Can't write file " + its name, and the reason; those not written because
// the file could not be read, as a file left unchanged (a warning).
// True when they were written.
bool CloseSettingsFile(TIniFile &ini);
