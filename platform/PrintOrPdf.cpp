#include "platform/PrintOrPdf.h"

#include "platform/CommonDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>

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
    if (!dialog.Execute(parent))
        return false;
    const QString target = dialog.FileName;
    const QString partial = target + QStringLiteral(".part");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The file takes the page the user set up for the program's printer.
    const QPrinter &settings = ProgramPrinter();
    printer.setPageLayout(settings.pageLayout());
    printer.setCopyCount(settings.copyCount());
    printer.setOutputFileName(partial);
    try {
        print(printer);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFileInfo::exists(partial)
        || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        MessageDlg(cannotCreateText + target, mtError, {mbOK});
        return false;
    }
    return true;
}
