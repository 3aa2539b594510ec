#include "platform/PrintOrPdf.h"

#include "platform/CommonDialogs.h"
#include "platform/FailedSave.h"
#include "platform/FileDialogs.h"
#include "platform/PdfFile.h"

#include <QPrinter>
#include <QPrinterInfo>

bool PrintOrPdf(QWidget *parent, const std::function<void(QPrinter &)> &print, const QString &cannotCreateText)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        print(ProgramPrinter());
        return true;
    }
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Print to File");
    dialog.DefaultExt = QStringLiteral("PDF");
    dialog.Filter = QStringLiteral("PDF files (*.PDF)|*.PDF");
    dialog.Options += ofOverwritePrompt;
    // A typed name that says another kind ("tape.txt") gets ".PDF" added:
    // no name says anything but what the file holds.
    dialog.ExtensionNamesKind = true;
    if (!dialog.Execute(parent))
        return false;
    QString error;
    // The file takes the page the user set up for the program's printer.
    if (!PdfFile::Print(dialog.FileName, ProgramPrinter(), print, &error)) {
        ShowFailedSave(cannotCreateText, dialog.FileName, error);
        return false;
    }
    return true;
}
