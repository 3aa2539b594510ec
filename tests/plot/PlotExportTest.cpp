// The series export dialog driven as a user does: its preview, the files and the clipboard text it writes.
#include "PlotTestSupport.h"

#include "ui_GraphExport.h"

#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphSeries.h"
#include "plot/GraphExport.h"
#include "platform/ClickControls.h"
#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

// Names the axes Time and Level and adds two series: "first" with two points and "second" with one
// point at x = 1e20, so the order of listing and the number texts can be checked.
class PlotExportTest : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        TGraph &graph = *Plot->Graph();
        graph.XAxis->Name = QStringLiteral("Time");
        graph.YAxis->Name = QStringLiteral("Level");
        // Values whose shortest texts are exact by construction.
        auto *first = new TSeries(&graph, clRed, 3, QStringLiteral("first"));
        first->AddPoint(0, QString(), 1, 2.5);
        first->AddPoint(0, QString(), 3, -0.125);
        graph.AddLayer(first);
        auto *second = new TSeries(&graph, clBlue, 3, QStringLiteral("second"));
        second->AddPoint(0, QString(), 1e20, 7);
        graph.AddLayer(second);
    }

    // Runs the dialog through ShowExport; `step` acts on it as a user.
    void RunExport(const std::function<void(TfmExports &)> &step)
    {
        // The script always answers Cancel, so every check is on what the buttons wrote while the
        // dialog was open; pending() at 0 proves the script ran.
        RunModalScript modal;
        modal.then([&step](QDialog &dialog) {
            step(static_cast<TfmExports &>(dialog));
            return int(mrCancel);
        });
        Plot->ShowExport();
        EXPECT_EQ(modal.pending(), 0);
    }

    // Scripts the save dialog to pick `name` in the test folder and presses the copy-to-file
    // button. It checks that exactly one save dialog titled "Save to file" was asked, then returns
    // the bytes read back from the file.
    QByteArray SaveThroughDialog(TfmExports &dialog, const QString &name)
    {
        CommonDialogScript files;
        files.chooseFile(Path(name));
        QTest::mouseClick(dialog.Controls()->bbCopyToFile, Qt::LeftButton);
        EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save to file")});
        QByteArray bytes;
        SafeFile::read(Path(name), bytes, AnyTestFileSize);
        return bytes;
    }
};

TEST_F(PlotExportTest, DefaultSettingsWriteAnAxisLineAndTabSeparatedPointsOfTheLastSeriesFirst)
{
    RunExport([this](TfmExports &dialog) {
        auto &c = *dialog.Controls();
        // The last layer is listed first and is selected on showing.
        ASSERT_EQ(c.clSeries->count(), 2);
        EXPECT_EQ(c.clSeries->item(0)->text(), QStringLiteral("second"));
        // Preview of the selected "second": the header line, then "1E20\t7", with 1e20 written
        // with an upper-case exponent.
        EXPECT_EQ(dialog.PreviewLines(), (QStringList{QStringLiteral("Time\tLevel"), QStringLiteral("1E20\t7")}));
        // Clicking the second row selects "first"; the saved file holds the header and its two
        // points, each line ended by CR LF.
        QTest::mouseClick(c.clSeries->viewport(), Qt::LeftButton, {},
                          c.clSeries->visualItemRect(c.clSeries->item(1)).center());
        EXPECT_EQ(SaveThroughDialog(dialog, QStringLiteral("out.txt")),
                  QByteArray("Time\tLevel\r\n1\t2.5\r\n3\t-0.125\r\n"));
    });
}

TEST_F(PlotExportTest, SwappedColumnsNameAndTitleAndFootFollowTheChecks)
{
    Plot->Graph()->Title->Lines = QStringList{QStringLiteral("Top"), QStringLiteral("Second")};
    Plot->Graph()->Foot->Lines = QStringList{QStringLiteral("Bottom")};
    // The first column typed makes the pair "2", "2" for a moment.
    MessageDlgScript boxes;
    // Every box shown while X and Y both read 2 is answered with OK, so the typing can go on.
    boxes.answerAlways(mrOk);
    RunExport([](TfmExports &dialog) {
        auto &c = *dialog.Controls();
        c.clSeries->setCurrentRow(1);
        ClickIndicator(c.chName);
        ClickIndicator(c.chTitle);
        ClickIndicator(c.chFoot);
        // Delimiter button 1 gives commas, as the expected preview shows.
        ClickIndicator(c.rgDelimiters->Button(1));
        c.edXColumn->setFocus();
        c.edXColumn->selectAll();
        QTest::keyClicks(c.edXColumn, QStringLiteral("2"));
        QTest::keyClick(c.edXColumn, Qt::Key_Return);
        c.edYColumn->selectAll();
        QTest::keyClicks(c.edYColumn, QStringLiteral("1"));
        QTest::keyClick(c.edYColumn, Qt::Key_Return);
        // With name, title and foot checked, the preview runs series name, title lines, swapped
        // header, points with Y before X, then the foot.
        EXPECT_EQ(dialog.PreviewLines(),
                  (QStringList{"first", "Top", "Second", "Level,Time", "2.5,1", "-0.125,3", "Bottom"}));
        // One axis box alone names that axis only.
        ClickIndicator(c.chXAxis);
        // These three clicks uncheck name, title and foot again, so only the header and the points
        // remain.
        ClickIndicator(c.chName);
        ClickIndicator(c.chTitle);
        ClickIndicator(c.chFoot);
        EXPECT_EQ(dialog.PreviewLines(), (QStringList{"Level", "2.5,1", "-0.125,3"}));
    });
}

TEST_F(PlotExportTest, ColumnsOtherThanOneAndTwoStopTheLinesWithTheError)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    // X still holds its default column, so typing Y = 1 makes the two equal: the preview empties
    // and the range error is shown.
    RunExport([](TfmExports &dialog) {
        auto &c = *dialog.Controls();
        c.edYColumn->setFocus();
        c.edYColumn->selectAll();
        QTest::keyClicks(c.edYColumn, QStringLiteral("1"));
        QTest::keyClick(c.edYColumn, Qt::Key_Return);
        EXPECT_TRUE(dialog.PreviewLines().isEmpty());
        // Without both axis boxes there is no error, and no point lines.
        ClickIndicator(c.chYAxis);
        EXPECT_EQ(dialog.PreviewLines(), QStringList{QStringLiteral("Time")});
    });
    // Only one error box was recorded over both preview updates.
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("X Column, Y Column must be in range[1..2] and X Colunm not equal Y Column")});
}

TEST_F(PlotExportTest, UserDelimiterIsKeptAndAnEmptyOneFallsBackToTab)
{
    RunExport([](TfmExports &dialog) {
        auto &c = *dialog.Controls();
        // Button 4 is the user-defined delimiter: choosing it enables the edit field, which starts
        // empty.
        ClickIndicator(c.rgDelimiters->Button(4));
        EXPECT_TRUE(c.edUserDefine->isEnabled());
        EXPECT_TRUE(c.edUserDefine->text().isEmpty());
        // Of the typed ";x", only the first character is kept as the delimiter, both in the
        // preview and in ExportUserDelimiter().
        QTest::keyClicks(c.edUserDefine, QStringLiteral(";x"));
        QTest::keyClick(c.edUserDefine, Qt::Key_Return);
        EXPECT_EQ(dialog.PreviewLines(), (QStringList{"Time;Level", "1E20;7"}));
        EXPECT_EQ(ExportUserDelimiter(), QLatin1Char(';'));
        // Choosing it again and leaving it empty returns to "Tab".
        ClickIndicator(c.rgDelimiters->Button(0));
        ClickIndicator(c.rgDelimiters->Button(4));
        QTest::keyClick(c.edUserDefine, Qt::Key_Return);
        // Enter on the re-chosen, empty field selects delimiter index 2, which is Tab, and shows
        // "(none)" in a disabled field.
        EXPECT_EQ(c.rgDelimiters->ItemIndex(), 2);
        EXPECT_EQ(c.edUserDefine->text(), QStringLiteral("(none)"));
        EXPECT_FALSE(c.edUserDefine->isEnabled());
        EXPECT_EQ(dialog.PreviewLines(), (QStringList{"Time\tLevel", "1E20\t7"}));
        // The clipboard takes the same text, each line ended by CR LF.
        QTest::mouseClick(c.bbCopyToClipBoard, Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Time\tLevel\r\n1E20\t7\r\n"));
    });
    // ExportUserDelimiter() is shared state that outlives the dialog, so it is set back to a space
    // here; otherwise later tests would see ';'.
    ExportUserDelimiter() = QLatin1Char(' ');
}

TEST_F(PlotExportTest, APlotWithoutSeriesCopiesEmptyText)
{
    // With no series the list is empty: the clipboard copy replaces "old" with empty text, and the
    // save still creates a zero-byte file.
    Plot->ClearAll();
    RunExport([&](TfmExports &dialog) {
        auto &c = *dialog.Controls();
        EXPECT_EQ(c.clSeries->count(), 0);
        QApplication::clipboard()->setText(QStringLiteral("old"));
        QTest::mouseClick(c.bbCopyToClipBoard, Qt::LeftButton);
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
        EXPECT_EQ(SaveThroughDialog(dialog, QStringLiteral("empty.txt")), QByteArray());
        EXPECT_TRUE(QFile::exists(Path(QStringLiteral("empty.txt"))));
    });
}
