/*
 * Builds and shows the error text for a file that could not be saved or read: the command's text,
 * then the file's name, then the system's reason on a second line, all in MessageDlg's error box.
 * CloseSettingsFile picks between that box and a warning.
 */
#include "platform/FailedSave.h"

#include "platform/IniFile.h"
#include "platform/MessageDlg.h"

QString WithReason(const QString &text, const QString &reason)
{
    // An empty reason leaves a single line, with no trailing line break.
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

QString FailedSaveText(const QString &what, const QString &fileName, const QString &reason)
{
    return WithReason(what + fileName, reason);
}

void ShowFailedSave(const QString &what, const QString &fileName, const QString &reason)
{
    MessageDlg(FailedSaveText(what, fileName, reason), mtError, {mbOK});
}

void ShowFailedRead(const QString &fileName, const QString &reason)
{
    ShowFailedSave(QStringLiteral("Can't read file "), fileName, reason);
}

bool CloseSettingsFile(TIniFile &ini)
{
    if (ini.Close())
        return true;
    // No write was tried: the file is kept because it could not be read.
    if (ini.ReadFailed())
        MessageDlg(ini.ErrorString(), mtWarning, {mbOK});
    else
        ShowFailedSave(QStringLiteral("Can't write file "), ini.FileName(), ini.ErrorString());
    return false;
}
