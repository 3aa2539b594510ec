// The Tape and Constants pages.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <stdexcept>

#include "calculator/ConstantsFile.h"
#include "calculator/DM.h"
#include "platform/DataFolder.h"
#include "platform/FailedSave.h"
#include "platform/MessageDlg.h"
#include "platform/PrintOrPdf.h"
#include "platform/SafeFile.h"
#include "platform/Shell.h"
#include "platform/Text.h"

namespace {

QString ConstantsFileName()
{
    return DataFolder::SettingsBase() + QStringLiteral(".CON");
}

// The tape's lines, newest first, as the page shows them.
QStringList TapeLines(const QPlainTextEdit &tape)
{
    return Text::splitLines(tape.toPlainText());
}

// The printed lines of one tape line: as much of it as the width holds on
// each, broken after a blank where there is one, else anywhere, so that the
// printout holds every character of a line longer than the page.
QStringList WrappedLine(const QString &line, const QFont &font, QPaintDevice &device, int width)
{
    if (line.isEmpty())
        return {line};
    QTextLayout layout(line, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList pieces;
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        pieces << line.mid(piece.textStart(), piece.textLength());
    }
    layout.endLayout();
    return pieces;
}

// Writes the lines one under another in a fixed-pitch font, a line longer
// than the page going on in the printed lines below it, and a new page
// begun when one is full.
void PrintLines(QPrinter &printer, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printing failed");
    const QFont font(QStringLiteral("Courier New"), 10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int margin = static_cast<int>(printer.logicalDpiX() * 10 / 25.4); // 10 mm
    const int lineHeight = metrics.lineSpacing();
    const int width = std::max(printer.width() - 2 * margin, metrics.maxWidth());
    const int bottom = printer.height() - margin;
    int y = margin;
    for (const QString &line : lines)
        for (const QString &piece : WrappedLine(line, font, printer, width)) {
            if (y + lineHeight > bottom && y > margin) {
                printer.newPage();
                y = margin;
            }
            painter.drawText(margin, y + metrics.ascent(), piece);
            y += lineHeight;
        }
    if (!painter.end())
        throw std::runtime_error("Printing failed");
}

} // namespace

void TfmCalc::KeepTapeSelectable()
{
    ui->mmTape->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TfmCalc::mmTapeChange()
{
    const bool any = !ui->mmTape->document()->isEmpty();
    ui->btPrint->setEnabled(any);
    ui->btToFile->setEnabled(any);
    UpdateTapeCopyButtons();
}

void TfmCalc::UpdateTapeCopyButtons()
{
    const bool selected = ui->mmTape->textCursor().hasSelection();
    ui->btCopy->setEnabled(selected);
    ui->btCut->setEnabled(selected);
}

void TfmCalc::btCopyClick()
{
    QApplication::clipboard()->clear();
    ui->mmTape->copy();
}

void TfmCalc::btCutClick()
{
    QApplication::clipboard()->clear();
    ui->mmTape->setReadOnly(false);
    ui->mmTape->cut();
    ui->mmTape->setReadOnly(true);
    KeepTapeSelectable();
}

void TfmCalc::btPrintClick()
{
    const QStringList lines = TapeLines(*ui->mmTape);
    PrintOrPdf(this, [&lines](QPrinter &printer) { PrintLines(printer, lines); },
               QStringLiteral("Can't create file "));
}

void TfmCalc::btToFileClick()
{
    SaveLinesToTextFile(this, TapeLines(*ui->mmTape), QStringLiteral("Can't create file "));
}

void TfmCalc::lbConstClick()
{
    bbPasteClick();
}

void TfmCalc::bbPasteClick()
{
    const int row = ui->lbConst->currentRow();
    if (!ui->lbConst->IsSelected(row))
        return;
    QString text = ui->lbConst->Line(row);
    text.remove(QLatin1Char(' '));
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals >= 0)
        text.remove(0, equals + 1);
    SetFunc(text);
}

void TfmCalc::edFindChange()
{
    const QString find = ui->edFind->text().toUpper();
    if (!find.isEmpty()) {
        for (int i = 0; i < ui->lbConst->count(); ++i)
            if (ui->lbConst->Line(i).left(find.size()).toUpper() == find) {
                ui->lbConst->setCurrentRow(i);
                return;
            }
    }
    MessageDlg(QStringLiteral("Constant name begining from <\"") + find + QStringLiteral("\"> not found"), mtWarning,
               {mbOK});
}

void TfmCalc::bbEditClick()
{
    const QString name = ConstantsFileName();
    // The editor gets a file to open even when there is none yet.
    QString error;
    const bool present = QFileInfo::exists(name) || SafeFile::write(name, QByteArray(), &error);
    if (!present) {
        ShowFailedSave(QStringLiteral("Can't open file "), name, error);
        return;
    }
    // The file may still be edited by other means: "Reload" reads it then.
    ui->bbReload->setEnabled(true);
    if (!Shell::OpenInTextEditor(name))
        MessageDlg(QStringLiteral("No program to edit the file was found. Edit it with a text editor: ") + name,
                   mtError, {mbOK});
}

void TfmCalc::bbReloadClick()
{
    QStringList lines;
    const QString name = ConstantsFileName();
    ui->lbConst->clear();
    if (ConstantsFile::Read(name, lines))
        ui->lbConst->SetLines(lines);
    else
        MessageDlg(QStringLiteral("File <") + name + QStringLiteral("> not found"), mtWarning, {mbOK});
    ui->bbReload->setEnabled(false);
}
