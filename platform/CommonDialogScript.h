#pragma once

// Tests answer the open, save, colour, font, print and printer-setup dialogs
// through a script: while one exists, those dialogs show nothing and take
// the next queued answer of their kind. A dialog with no answer of its kind
// left ends the process loudly (as an unscripted dialog does in a session
// without a display). Every dialog asked is recorded: "open: <title>",
// "save: <title>", "color", "font", "print", "printer setup".

#include "platform/Color.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class TOpenDialog;

class CommonDialogScript
{
public:
    struct FileAnswer
    {
        QString fileName;    // as the user would type it: relative names are
                             // taken in the dialog's folder
        int filterIndex = 0; // 0 keeps the dialog's FilterIndex
    };
    using FileStep = std::function<std::optional<FileAnswer>(const TOpenDialog &)>;
    using PrinterStep = std::function<bool(QPrinter &)>;

    CommonDialogScript();
    ~CommonDialogScript();
    CommonDialogScript(const CommonDialogScript &) = delete;
    CommonDialogScript &operator=(const CommonDialogScript &) = delete;

    CommonDialogScript &chooseFile(const QString &fileName, int filterIndex = 0);
    CommonDialogScript &cancelFile();
    CommonDialogScript &fileStep(FileStep step);
    CommonDialogScript &chooseColor(TColor color);
    CommonDialogScript &cancelColor();
    CommonDialogScript &chooseFont(const QFont &font);
    CommonDialogScript &cancelFont();
    // The step may change the printer's settings as the user would; it
    // returns whether the user pressed OK.
    CommonDialogScript &print(PrinterStep step);
    CommonDialogScript &printerSetup(PrinterStep step);

    const QStringList &asked() const { return asked_; }
    qsizetype pending() const;

    // For the dialogs: the active script, or none.
    static CommonDialogScript *active();
    std::optional<FileAnswer> nextFile(const TOpenDialog &dialog);
    std::optional<TColor> nextColor(TColor current);
    std::optional<QFont> nextFont(const QFont &current);
    bool nextPrint(QPrinter &printer);
    bool nextPrinterSetup(QPrinter &printer);

private:
    QList<FileStep> files_;
    QList<std::optional<TColor>> colors_;
    QList<std::optional<QFont>> fonts_;
    QList<PrinterStep> prints_;
    QList<PrinterStep> setups_;
    QStringList asked_;
    CommonDialogScript *previous_ = nullptr;
};
