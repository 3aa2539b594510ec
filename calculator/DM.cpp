#include "calculator/DM.h"
#include "calculator/Rescu.h"
#include "platform/MessageDlg.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
}

void SaveLinesToTextFile(QWidget *parent, const QStringList &lines, const QString &cannotCreate)
{
    // The program's one save dialog, which keeps the folder last used.
    TSaveDialog local;
    TSaveDialog &dialog = DM ? DM->SaveDialog1 : local;
    dialog.Title = QStringLiteral("Save to Text File");
    dialog.DefaultExt = QStringLiteral("TXT");
    dialog.Filter = QStringLiteral("Text files (*.TXT)|*.TXT");
    dialog.FilterIndex = 1;
    dialog.Options = {ofOverwritePrompt, ofEnableSizing};
    if (!dialog.Execute(parent))
        return;
    if (!SafeFile::write(dialog.FileName, Text::toAnsiBytes(Text::joinLinesCrLf(lines))))
        MessageDlg(cannotCreate + dialog.FileName, mtError, {mbOK});
}
