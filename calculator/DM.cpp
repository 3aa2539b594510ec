/*
 * Holds the common dialogs that the windows share. It also wraps the save and open dialogs in
 * functions that fill in a title, extension, filter and options, and return the chosen path.
 * SaveLinesToTextFile uses the save wrapper and writes the lines through SafeFile.
 */
#include "calculator/DM.h"
#include "calculator/Rescu.h"
#include "platform/FailedSave.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
}

namespace {

// The program's one save and one open dialog keep the folder last used.
QString AskFileName(TOpenDialog &dialog, QWidget *parent, const QString &title, const QString &defaultExt,
                    const QString &filter, TOpenOptions options)
{
    dialog.Title = title;
    dialog.DefaultExt = defaultExt;
    dialog.Filter = filter;
    // Index 1 selects the filter's first entry.
    dialog.FilterIndex = 1;
    dialog.Options = options;
    // A cancelled dialog gives an empty path.
    return dialog.Execute(parent) ? dialog.FileName : QString();
}

} // namespace

QString AskSaveFileName(QWidget *parent, const QString &title, const QString &defaultExt, const QString &filter,
                        TOpenOptions options)
{
    TSaveDialog local;
    // With no DM, a fresh local dialog is used, so the last folder is not carried over to the next
    // call.
    return AskFileName(DM ? DM->SaveDialog1 : local, parent, title, defaultExt, filter, options);
}

QString AskOpenFileName(QWidget *parent, const QString &title, const QString &defaultExt, const QString &filter)
{
    TOpenDialog local;
    return AskFileName(DM ? DM->OpenDialog1 : local, parent, title, defaultExt, filter,
                       {ofHideReadOnly, ofFileMustExist, ofEnableSizing});
}

void SaveLinesToTextFile(QWidget *parent, const QStringList &lines, const QString &cannotCreate)
{
    const QString fileName =
        AskSaveFileName(parent, QStringLiteral("Save to Text File"), QStringLiteral("TXT"),
                        QStringLiteral("Text files (*.TXT)|*.TXT"), {ofOverwritePrompt, ofEnableSizing});
    QString error;
    // Nothing is written and no error is shown when the dialog was cancelled.
    if (!fileName.isEmpty() && !SafeFile::write(fileName, Text::toFile(Text::joinLinesCrLf(lines)), &error))
        ShowFailedSave(cannotCreate, fileName, error);
}
