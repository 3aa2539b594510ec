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
    ShowFailedSave(QStringLiteral("Can't write file "), ini.FileName(), ini.ErrorString());
    return false;
}
