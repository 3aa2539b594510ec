#pragma once

// The data module: the common dialogs the windows share.

#include <QObject>
#include <QStringList>

#include "platform/CommonDialogs.h"
#include "platform/FileDialogs.h"

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);

    TSaveDialog SaveDialog1;
    TColorDialog ColorDialog1;
    TPrintDialog PrintDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;
    TFontDialog FontDialog1;
    TOpenDialog OpenDialog1;
};

// Asks for one file through the data module's save or open dialog (a dialog of
// its own when there is no data module), set to `filter`'s first entry; the
// chosen file's full path, or an empty text when cancelled. Saving prompts
// before overwriting; opening accepts only a file that exists.
QString AskSaveFileName(QWidget *parent, const QString &title, const QString &defaultExt, const QString &filter,
                        TOpenOptions options = {ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
QString AskOpenFileName(QWidget *parent, const QString &title, const QString &defaultExt, const QString &filter);

// Asks for a text file through the data module's save dialog (a dialog of its
// own when there is no data module) and writes `lines` to it as Windows-1252
// with CR LF line ends; a failure shows `cannotCreate` + the file's name.
void SaveLinesToTextFile(QWidget *parent, const QStringList &lines, const QString &cannotCreate);
