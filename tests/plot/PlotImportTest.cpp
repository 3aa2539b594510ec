// The series import dialog driven as a user does: pastes, field links, ASCII data files, grid editing and OK.
#include "PlotTestSupport.h"

#include "ui_GraphDataFile.h"
#include "ui_GraphFields.h"
#include "ui_GraphImport.h"

#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "plot/GraphDataFile.h"
#include "plot/GraphFields.h"
#include "plot/GraphImport.h"
#include "plot/GraphImportFields.h"
#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"
#include "platform/SafeFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Takes column before row, while the table takes row first; a cell with no item reads as empty
// text, so never-filled and emptied cells compare alike.
QString Cell(TfmGraphImport &dialog, int column, int row)
{
    const QTableWidgetItem *item = dialog.Controls()->sgMain->item(row, column);
    return item ? item->text() : QString();
}

// Finds a dialog action by its object name and triggers it; a missing name fails and leaves this
// function with the name, instead of dereferencing null.
void Trigger(TfmGraphImport &dialog, const char *action)
{
    QAction *a = dialog.Action(QLatin1String(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// The information text the import dialog shows when OK reads no point at all.
const QString NoPointRead = QStringLiteral("No point was read: the first row does not hold two numbers");

// The last layer as a series, or null when the graph has no layers or its last layer is not a
// series.
TSeries *LastSeries(TGraph &graph)
{
    return graph.LayerCount() ? dynamic_cast<TSeries *>(graph.GetLayer(graph.LayerCount() - 1)) : nullptr;
}

} // namespace

TEST(ImportFieldsTest, TheFirstDelimiterOfTheSetWinsAndRepeatsAreSkipped)
{
    struct Case
    {
        QString line;
        QStringList fields;
    };
    const Case cases[] = {
        {"1,5 2", {"1,5", "2"}},       // the blank outranks the earlier comma
        {"1   2", {"1", "2"}},         // repeated blanks are one delimiter
        {"1,2,3", {"1", "2", "3"}},
        {"a\tb c", {"a\tb", "c"}},
        {" 7 8", {"7 8"}},              // a leading delimiter takes the whole rest
        {"plain", {"plain"}},
    };
    // Splits each line by calling NextField until the rest is empty; NextField takes off `rest`
    // what it returns, so the loop ends.
    for (const Case &c : cases) {
        QString rest = c.line;
        QStringList fields;
        while (!rest.isEmpty())
            fields << NextField(rest);
        EXPECT_EQ(fields, c.fields) << c.line.toStdString();
    }
    // NthField counts from 1; a position past the last field gives empty text.
    EXPECT_EQ(NthField(QStringLiteral("a b c"), 2), QStringLiteral("b"));
    EXPECT_EQ(NthField(QStringLiteral("a b c"), 4), QString());
    double value = 0;
    // ImportNumber refuses inf, nan and empty text, and accepts an exponent form: "-2.5e3" gives
    // -2500.
    EXPECT_FALSE(ImportNumber(QStringLiteral("inf"), value));
    EXPECT_FALSE(ImportNumber(QStringLiteral("nan"), value));
    EXPECT_FALSE(ImportNumber(QString(), value));
    EXPECT_TRUE(ImportNumber(QStringLiteral("-2.5e3"), value));
    EXPECT_EQ(value, -2500.0);
}

TEST(ImportFieldsTest, StyleListEntriesStandForPointsLineLinePointAreaBarAndZOrderBar)
{
    // List entries 0 to 5 map to styles 1, 2, 3, 7, 8 and 10 and back again; styles 4, 5, 6 and 9
    // have no entry, so their index is -1.
    const std::pair<int, uint8_t> map[] = {{0, 1}, {1, 2}, {2, 3}, {3, 7}, {4, 8}, {5, 10}};
    for (auto [index, style] : map) {
        EXPECT_EQ(ImportStyleOfIndex(index), style);
        EXPECT_EQ(ImportStyleIndex(style), index);
    }
    for (uint8_t style : {4, 5, 6, 9})
        EXPECT_EQ(ImportStyleIndex(style), -1);
}

class PlotImportTest : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // The import for a new series; `step` acts as the user, then OK or Cancel.
    void RunImport(const std::function<void(TfmGraphImport &)> &step, bool ok = true)
    {
        // The script acts, then presses BitBtn1 (OK) or BitBtn2 (Cancel) and returns the dialog's
        // result. ImportFromClipboard opens the dialog for a new series, and pending() at 0 proves
        // the script ran.
        RunModalScript modal;
        modal.then([&](QDialog &dialog) {
            step(static_cast<TfmGraphImport &>(dialog));
            QTest::mouseClick(ok ? static_cast<TfmGraphImport &>(dialog).Controls()->BitBtn1
                                 : static_cast<TfmGraphImport &>(dialog).Controls()->BitBtn2,
                              Qt::LeftButton);
            return dialog.result();
        });
        Plot->ImportFromClipboard();
        EXPECT_EQ(modal.pending(), 0);
    }
};

TEST_F(PlotImportTest, PastedLinesWithAnyLineEndBecomeANewSeriesWithItsLegendEntry)
{
    // Three line-end forms: CR LF, LF with an empty line between, and bare CR. Each must give the
    // same two rows, so the empty line makes no row and row 2 stays empty.
    for (const char *text : {"1 2\r\n3 4\r\n", "1 2\n\n3 4", "1 2\r3 4\r"}) {
        Plot->ClearAll();
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        RunImport([](TfmGraphImport &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Series - [ New Series ]"));
            // A new series starts on list entry 2, which the map above ties to style 3.
            EXPECT_EQ(dialog.Controls()->cbSeriesStyle->currentIndex(), 2);
            Trigger(dialog, "tbPaste");
            EXPECT_EQ(Cell(dialog, 0, 1), QStringLiteral("3"));
            EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral("4"));
            EXPECT_EQ(Cell(dialog, 0, 2), QString());
        });
        TGraph &graph = *Plot->Graph();
        ASSERT_EQ(graph.LayerCount(), 1) << text;
        TSeries &series = *LastSeries(graph);
        ASSERT_EQ(series.Points.size(), 2u);
        EXPECT_EQ(series.Points[1]->X, 3.0);
        EXPECT_EQ(series.Points[1]->Y, 4.0);
        EXPECT_EQ(series.Points[0]->Tag, 32768);
        EXPECT_EQ(series.Name, QStringLiteral("New Series"));
        ASSERT_EQ(graph.Legend->Entries.size(), 1u);
        // The new series is linked to the single legend entry that the import added.
        EXPECT_EQ(series.LegendEntry, graph.Legend->Entries.front());
    }
}

TEST_F(PlotImportTest, CancelAndAnEmptyGridAddNothing)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    QApplication::clipboard()->setText(QStringLiteral("1 2"));
    // Cancel after the as-is paste adds no layer; the second run presses OK without pasting, so
    // the grid is empty and only NoPointRead is shown.
    RunImport([](TfmGraphImport &dialog) { Trigger(dialog, "miAsIs"); }, false);
    EXPECT_EQ(Plot->Graph()->LayerCount(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty()) << "Cancel reads nothing";
    RunImport([](TfmGraphImport &) {});
    EXPECT_EQ(Plot->Graph()->LayerCount(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{NoPointRead});
}

// The lines our own Export writes begin with the axes' names: pasted as they
// are, the first row stops the reading and the user is told; without that row
// the same lines make the series.
TEST_F(PlotImportTest, AHeaderRowInTheFirstRowReadsNoPointAndSaysSo)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    QApplication::clipboard()->setText(QStringLiteral("Time\tLevel\r\n1\t2.5\r\n3\t-0.125\r\n"));
    RunImport([](TfmGraphImport &dialog) {
        // Pasted as is, the header "Time" fills the first cell and the last point lands in row 2.
        Trigger(dialog, "tbPaste");
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("Time"));
        EXPECT_EQ(Cell(dialog, 1, 2), QStringLiteral("-0.125"));
    });
    EXPECT_EQ(Plot->Graph()->LayerCount(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{NoPointRead});
    EXPECT_EQ(boxes.asked()[0].type, mtInformation);

    RunImport([](TfmGraphImport &dialog) {
        Trigger(dialog, "tbPaste");
        // Deleting row 0 moves the numbers up into the first row, so OK reads both points and
        // shows no second box.
        dialog.Controls()->sgMain->setCurrentCell(0, 0);
        Trigger(dialog, "miDelRow");
    });
    ASSERT_EQ(Plot->Graph()->LayerCount(), 1);
    EXPECT_EQ(LastSeries(*Plot->Graph())->Points.size(), 2u);
    EXPECT_EQ(boxes.texts().size(), 1) << "points read: nothing to say";
}

TEST_F(PlotImportTest, LongTextsFillTheThousandRowsAndNoMore)
{
    QString text;
    // 1200 lines of "i 2i" padded with spaces to 100,000 characters; the grid keeps only the first
    // 1000 rows, so row 999 holds 999 and 1998.
    for (int i = 0; i < 1200; ++i)
        text += QString::number(i) + QStringLiteral(" ") + QString::number(i * 2) + QStringLiteral("\r\n");
    // The whole text is taken: no cut at 64,000 characters splits a number.
    text += QString(100000 - text.size(), QLatin1Char(' '));
    ASSERT_EQ(text.size(), 100000);
    QApplication::clipboard()->setText(text);
    RunImport([](TfmGraphImport &dialog) {
        Trigger(dialog, "tbPaste");
        EXPECT_EQ(Cell(dialog, 1, 999), QStringLiteral("1998"));
        // "Insert Row" drops the last row's text.
        dialog.Controls()->sgMain->setCurrentCell(1, 0);
        Trigger(dialog, "miInsertRow");
        EXPECT_EQ(Cell(dialog, 0, 1), QString());
        EXPECT_EQ(Cell(dialog, 0, 999), QStringLiteral("998"));
        Trigger(dialog, "miDelRow");
        EXPECT_EQ(Cell(dialog, 0, 1), QStringLiteral("1"));
        EXPECT_EQ(Cell(dialog, 0, 999), QString());
    });
    // Row 999 was emptied by the deletion: OK stops there.
    TSeries *series = LastSeries(*Plot->Graph());
    ASSERT_NE(series, nullptr);
    // OK reads rows in order up to the first row without two numbers, rows 0 to 998: 999 points,
    // the last with Y = 2 × 998 = 1996.
    ASSERT_EQ(series->Points.size(), 999u);
    EXPECT_EQ(series->Points[998]->Y, 1996.0);
}

TEST_F(PlotImportTest, FieldLinksOverATabSeparatedHeaderCopyTheLinkedColumns)
{
    QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\r\n1\t2\t3\r\n4\t5\t6\r\n"));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    RunImport([](TfmGraphImport &dialog) {
        RunModalScript fieldsScript;
        // The fields dialog lists the three tab-separated header names a, b and c. The first OK,
        // with nothing selected, raises "Select both fields"; linking X again replaces its first
        // link, so the memo shows X from b and Y from c.
        fieldsScript.then([](QDialog &d) {
            auto &fields = static_cast<TfmFields &>(d);
            auto &c = *fields.Controls();
            EXPECT_EQ(c.lbInputFields->count(), 3);
            QTest::mouseClick(c.BitBtn1, Qt::LeftButton); // nothing selected
            auto link = [&c](int required, int input) {
                c.lbRecFields->setCurrentRow(required);
                c.lbInputFields->setCurrentRow(input);
                QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
            };
            link(0, 0);
            link(0, 1);
            link(1, 2);
            EXPECT_EQ(c.Memo1->toPlainText(), QStringLiteral("X   <--Copy---   b\nY   <--Copy---   c"));
            QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
            return d.result();
        });
        // After the fields dialog the grid holds columns b and c without the header row, (2, 3)
        // then (5, 6), so OK adds two points.
        Trigger(dialog, "tbPastebyField");
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("2"));
        EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral("6"));
    });
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Select both fields")});
    // The shared delimiter set still starts with a blank after the paste by field.
    EXPECT_EQ(ImportDelimiters().at(0), QLatin1Char(' '));
    ASSERT_NE(LastSeries(*Plot->Graph()), nullptr);
    EXPECT_EQ(LastSeries(*Plot->Graph())->Points.size(), 2u);
}

TEST_F(PlotImportTest, AsciiFileColumnsAndAHeaderRowThatStopsOk)
{
    // The file uses ';' between values and mixes CR LF, LF and bare CR line ends.
    ASSERT_TRUE(SafeFile::write(Path(QStringLiteral("data.txt")), QByteArray("t;u;v\r\n1;10;100\n2;20;200\r")));
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("data.txt")));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    const QString kept = ImportDelimiters();
    RunImport([](TfmGraphImport &dialog) {
        RunModalScript dataScript;
        dataScript.then([](QDialog &d) {
            auto &c = *static_cast<TfmFileData &>(d).Controls();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Show data"));
            EXPECT_FALSE(c.lbLeftOut->isVisibleTo(&d));
            // X is taken from column 3 and Y from column 2, so the grid gets "v" over "u" as its
            // header and 20 for the second data line's Y.
            c.edXColumn->setText(QStringLiteral("3"));
            c.edYColumn->setText(QStringLiteral("2"));
            ClickIndicator(c.chUserDefine);
            EXPECT_TRUE(c.edUserDefine->text().isEmpty());
            QTest::keyClicks(c.edUserDefine, QStringLiteral(";"));
            QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
            return d.result();
        });
        Trigger(dialog, "tbAnimatedZoom");
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("v"));
        EXPECT_EQ(Cell(dialog, 1, 2), QStringLiteral("20"));
    });
    // The header row is no number: OK makes no point, nothing is added.
    EXPECT_EQ(Plot->Graph()->LayerCount(), 0);
    // The typed ';' is appended to the shared delimiter set, which outlives the dialog, so the set
    // is put back at the end.
    EXPECT_EQ(ImportDelimiters(), QStringLiteral(" ,\t") + QChar(0) + QStringLiteral(";"));
    EXPECT_EQ(boxes.texts(), QStringList{NoPointRead});
    ImportDelimiters() = kept;
}

TEST_F(PlotImportTest, AHugeAsciiFileShowsWhatTheGridTakesAndSaysTheRestWasLeftOut)
{
    // 3000 short lines, then a sparse tail: 100 MB in all.
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += QByteArray::number(i) + ' ' + QByteArray::number(2 * i) + "\r\n";
    const QString path = Path(QStringLiteral("huge.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        // Growing the file to 100 MiB after the lines adds a tail with no line breaks in it.
        ASSERT_TRUE(file.resize(100 * 1024 * 1024));
    }
    CommonDialogScript files;
    files.chooseFile(path);
    MessageDlgScript boxes;
    RunImport([](TfmGraphImport &dialog) {
        RunModalScript dataScript;
        dataScript.then([](QDialog &d) {
            auto &c = *static_cast<TfmFileData &>(d).Controls();
            EXPECT_EQ(c.Memo1->document()->blockCount(), 1000);
            EXPECT_TRUE(c.lbLeftOut->isVisibleTo(&d));
            EXPECT_EQ(c.lbLeftOut->text(),
                      QStringLiteral("Only the first 1000 lines are shown and taken; the rest of the file was left out."));
            c.edXColumn->setText(QStringLiteral("1"));
            c.edYColumn->setText(QStringLiteral("2"));
            QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
            return d.result();
        });
        Trigger(dialog, "miOpen");
        EXPECT_EQ(Cell(dialog, 0, 999), QStringLiteral("999"));
        EXPECT_EQ(Cell(dialog, 1, 999), QStringLiteral("1998"));
    });
    ASSERT_NE(LastSeries(*Plot->Graph()), nullptr);
    // All 1000 grid rows are numbers, so OK adds 1000 points and shows no box.
    EXPECT_EQ(LastSeries(*Plot->Graph())->Points.size(), 1000u);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(PlotImportTest, AFileWhoseFirstLineIsEndlessShowsNothingAndSaysSo)
{
    const QString path = Path(QStringLiteral("endless.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file of 100 MiB written with no line break at all.
        ASSERT_TRUE(file.resize(100 * 1024 * 1024));
    }
    CommonDialogScript files;
    files.chooseFile(path);
    RunImport(
        [](TfmGraphImport &dialog) {
            RunModalScript dataScript;
            dataScript.then([](QDialog &d) {
                auto &c = *static_cast<TfmFileData &>(d).Controls();
                EXPECT_TRUE(c.Memo1->toPlainText().isEmpty());
                EXPECT_TRUE(c.lbLeftOut->isVisibleTo(&d));
                EXPECT_EQ(c.lbLeftOut->text(),
                          QStringLiteral("The file's first line is too long to read: nothing was taken from it."));
                // The data dialog is cancelled, and so is the import (the false below), so the
                // grid stays empty and nothing is added.
                QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
                return d.result();
            });
            Trigger(dialog, "miOpen");
            EXPECT_EQ(Cell(dialog, 0, 0), QString());
        },
        false);
}

TEST_F(PlotImportTest, TooManyUserDelimitersAndAnEmptyClipboardAreRefused)
{
    ASSERT_TRUE(SafeFile::write(Path(QStringLiteral("d.txt")), QByteArray("1 2\r\n")));
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("d.txt")));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    QApplication::clipboard()->clear();
    RunImport([](TfmGraphImport &dialog) {
        // With the clipboard cleared, miPaste shows the no-data box; once the paste commands are
        // updated, tbPaste is disabled.
        Trigger(dialog, "miPaste");
        dialog.UpdatePasteCommands();
        EXPECT_FALSE(dialog.Action(QStringLiteral("tbPaste"))->isEnabled());
        RunModalScript dataScript;
        dataScript.then([](QDialog &d) {
            auto &c = *static_cast<TfmFileData &>(d).Controls();
            c.edXColumn->setText(QStringLiteral("1"));
            c.edYColumn->setText(QStringLiteral("2"));
            ClickIndicator(c.chUserDefine);
            // Seven user delimiter characters are refused with the limit message and nothing is
            // read, so OK then shows NoPointRead; the three boxes come in that order.
            QTest::keyClicks(c.edUserDefine, QStringLiteral("abcdefg"));
            QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
            return d.result();
        });
        Trigger(dialog, "miOpen");
        EXPECT_EQ(Cell(dialog, 0, 0), QString());
    });
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("There is no data on the Clipboard"),
                                          QStringLiteral("The number of User Define charakters must be <=6."),
                                          NoPointRead}));
}

TEST_F(PlotImportTest, AnEditedSeriesShowsItsPointsAndKeepsAStyleWithoutAnEntry)
{
    TGraph &graph = *Plot->Graph();
    // Style 4 has no list entry (index -1 in the map above), so the dialog shows no entry and the
    // series keeps style 4.
    auto *series = new TSeries(&graph, clGreen, 4, QStringLiteral("volume"));
    series->AddPoint(0, QString(), 0.5, 1.25);
    graph.AddLayer(series);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    RunModalScript modal;
    modal.then([](QDialog &d) {
        auto &dialog = static_cast<TfmGraphImport &>(d);
        auto &c = *dialog.Controls();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Series - [ volume ]"));
        EXPECT_EQ(c.cbSeriesStyle->currentIndex(), -1);
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("0.5"));
        c.edSeriesName->selectAll();
        QTest::keyClicks(c.edSeriesName, QStringLiteral("v2"));
        // The title follows the name field as it is typed.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Series - [ v2 ]"));
        // The only row's Y becomes "x", so no row holds two numbers.
        c.sgMain->setItem(0, 1, new QTableWidgetItem(QStringLiteral("x")));
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        return d.result();
    });
    // RunSeriesImport opens the dialog on the existing series and returns true here, although no
    // point was read.
    EXPECT_TRUE(Plot->Graph()->Host.RunSeriesImport(series));
    // No valid row: the series stays in the graph, empty, with its style.
    EXPECT_EQ(boxes.texts(), QStringList{NoPointRead});
    ASSERT_EQ(graph.LayerCount(), 1);
    EXPECT_TRUE(series->Points.empty());
    EXPECT_EQ(series->Style, 4);
}
