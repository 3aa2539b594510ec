/*
 * Writes the operation line and the A, B and C grids out as text lines for a file, and draws the
 * same on printer pages. MatrixFileLines builds the lines that sbSaveClick hands to
 * SaveLinesToTextFile. PrintGrids draws the page that sbPrintClick passes through PrintOrPdf.
 * PrintGrids moves to a new page whenever a line would pass the page's bottom.
 */
#include "calculator/Matrixs.h"

#include "ui_Matrixs.h"

#include "calculator/DM.h"
#include "calculator/MatrixsGrid.h"
#include "platform/PrintMargins.h"
#include "platform/PrintOrPdf.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <stdexcept>

// Saving and printing the three grids.

QStringList TfmMatrix::MatrixFileLines() const
{
    QStringList lines{ui->edOperation->text()};
    auto block = [&lines](const TMatrixGrid *grid, const QString &name) {
        lines << QStringLiteral("Matrix ") + name;
        // Each line holds one column of the matrix: its element cells from row 1 down, joined by
        // commas, with header row and column 0 left out. A 2 x 3 matrix (grid 3 x 4) gives three
        // lines of two values each.
        for (int c = 1; c < grid->ColCount(); ++c) {
            QStringList cells;
            for (int r = 1; r < grid->RowCount(); ++r)
                cells << grid->Cell(c, r);
            lines << cells.join(QLatin1Char(','));
        }
    };
    block(ui->sgA, ui->edAName->text());
    // B is written only for the operations that read it; the others leave its block out.
    if (FOperation == opSolve || FOperation == opAdd || FOperation == opMultiply || FOperation == opSubtract)
        block(ui->sgB, ui->edBName->text());
    block(ui->sgC, ui->edCName->text());
    return lines;
}

void TfmMatrix::sbSaveClick()
{
    SaveLinesToTextFile(this, MatrixFileLines(), QStringLiteral("Can not create file "));
}

void TfmMatrix::PrintGrids(QPrinter &printer) const
{
    // The margins are multiplied by dots per millimetre, so they are taken as millimetres.
    const TPrintSettings settings = ReadPrintSettings(DefaultPrintSettingsFile());
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printing failed");
    const QFont font(QStringLiteral("Arial"), 10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = 2 * metrics.height();
    // Both margins by the horizontal resolution, as the page was laid out.
    const double dotsPerMm = printer.logicalDpiX() / 25.4;
    const int left = int(std::lround(settings.Margins.Left * dotsPerMm));
    const int top = int(std::lround(settings.Margins.Top * dotsPerMm));
    const int pageWidth = printer.width();
    const int pageHeight = printer.height();
    int y = top;
    // A grid longer than the page goes on to the next one rather than off
    // its edge.
    auto roomForLine = [&] {
        // The y > top test lets a line taller than the page still be drawn at the top of a page,
        // rather than asking for new pages without end.
        if (y + lineHeight > pageHeight && y > top) {
            printer.newPage();
            y = top;
        }
    };
    auto textLine = [&](const QString &text) {
        roomForLine();
        painter.drawText(left, y + metrics.ascent(), text);
        y += lineHeight;
    };
    textLine(ui->edOperation->text());
    const std::pair<const TMatrixGrid *, QString> grids[] = {
        {ui->sgA, ui->edAName->text()}, {ui->sgB, ui->edBName->text()}, {ui->sgC, ui->edCName->text()}};
    // Unlike the file, all three grids are printed, headers included, since r and c start at 0.
    for (const auto &[grid, name] : grids) {
        textLine(name);
        // The page width, less both margins and 10 dots, is split evenly over every column, the
        // header column too. For example, 4800 wide with left 480 and ColCount 6 gives (4800 - 960
        // - 10) / 6 = 638.
        const int cellWidth = (pageWidth - 2 * left - 10) / grid->ColCount();
        for (int r = 0; r < grid->RowCount(); ++r) {
            roomForLine();
            for (int c = 0; c < grid->ColCount(); ++c) {
                const QRect cell(left + c * cellWidth, y, cellWidth, lineHeight);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(lineHeight / 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 grid->Cell(c, r));
            }
            y += lineHeight;
        }
    }
    painter.end();
}

void TfmMatrix::sbPrintClick()
{
    PrintOrPdf(this, [this](QPrinter &printer) { PrintGrids(printer); }, QStringLiteral("Can not create file "));
}
