#include "platform/FailedSave.h"

#include "platform/IniFile.h"
#include "platform/MessageDlg.h"

QString FailedSaveText(const QString &what, const QString &fileName, const QString &reason)
{
    QString text = what + fileName;
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

void ShowFailedSave(const QString &what, const QString &fileName, const QString &reason)
{
    MessageDlg(FailedSaveText(what, fileName, reason), mtError, {mbOK});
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
