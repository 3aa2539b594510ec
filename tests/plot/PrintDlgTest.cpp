// The print dialog driven as a user does: margins and units, title blocks and their settings, pages printed to PDF files.
#include "PrintTestSupport.h"

#include "ui_PrintDlg.h"

#include "graph/Graph.h"
#include "graph/GraphMemIniFile.h"
#include "graph/GraphUtils.h"
#include "plot/PrintDlg.h"
#include "plot/PrintLogo.h"
#include "common/FailingDisk.h"
#include "platform/ClickControls.h"
#include "platform/CommonDialogScript.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/PdfFile.h"
#include "platform/RunModal.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"
#include "platform/UpDown.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Height in dots of the page as PrinterPageDots reports it for this printer; the block test
// measures the space left below the plot against it.
int PageDotsHeight(const QPrinter &printer)
{
    return PrinterPageDots(printer).height();
}

} // namespace

// TitleBlockRect places blocks two to a row, filling upward from the frame's bottom row in print
// order, and a block alone in its row spans the whole width. With this frame the first row covers
// y 485..500 and x 10..110, with halves split at 60; the second row sits 15 higher, at 470..485.
TEST(TitleBlockRectTest, BlocksFillRowsBelowThePlotInPrintOrder)
{
    const TTitleBlockFrame f{10, 100, 500, 15, 50};
    struct Case
    {
        int position, count;
        TRect rect;
    };
    // Position 3 of 3 is alone in the second row and takes the full width, while 3 and 4 of 4
    // share that row. A position above the count, or position 0, yields an empty rect.
    const Case cases[] = {
        {1, 1, {10, 485, 110, 500}},
        {1, 2, {10, 485, 60, 500}},  {2, 2, {60, 485, 110, 500}},
        {3, 3, {10, 470, 110, 485}},
        {3, 4, {10, 470, 60, 485}},  {4, 4, {60, 470, 110, 485}},
        {2, 1, {}},                  {0, 2, {}},
    };
    // The streamed position/count names the failing case, since a bare rect mismatch would not say
    // which case it came from.
    for (const Case &c : cases)
        EXPECT_EQ(TitleBlockRect(c.position, c.count, f), c.rect) << c.position << "/" << c.count;
    // Rows are the count halved and rounded up: 0 blocks take no row, 2 take one and 3 take two.
    EXPECT_EQ(TitleBlockRows(0), 0);
    EXPECT_EQ(TitleBlockRows(2), 1);
    EXPECT_EQ(TitleBlockRows(3), 2);
}

// Every test here starts from the state PrintFixture's SetUp writes: plot.ini in the test folder,
// margins reset to TPrintMargins{}, and the program printer on A4 portrait with no margins.
class PrintDlgTest : public PrintFixture
{
protected:
    // The dialog as the graph's print command shows it; `step` acts as the user.
    void RunDialog(const std::function<int(TPrintDlg &)> &step)
    {
        // The step is queued before Print is called, because Print blocks in the modal dialog and
        // the step must already be waiting to act in it.
        RunModalScript modal;
        // The static_cast relies on the dialog that Print shows being the TPrintDlg; the step's
        // return value becomes the dialog's modal result.
        modal.then([&step](QDialog &d) { return step(static_cast<TPrintDlg &>(d)); });
        Plot->Print();
        // Zero pending steps means the queued step was taken, so a Print that never showed the
        // dialog fails here.
        EXPECT_EQ(modal.pending(), 0);
    }

    static void TypeInto(QLineEdit *edit, const QString &text)
    {
        // Focus plus a full selection makes the typed keys replace the field's text instead of
        // adding to it; keyClicks sends one key at a time, so the dialog sees every intermediate
        // value.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The A4 page printed with three blocks, to a PDF printer.
    void PrintWithBlocks(TPrintDlg &dialog, QPrinter &printer)
    {
        // PrintPage is called directly with a printer already set to write direct.pdf; the layout
        // is copied from the program printer so the page measured is the fixture's A4 sheet.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path(QStringLiteral("direct.pdf")));
        printer.setPageLayout(ProgramPrinter().pageLayout());
        dialog.PrintPage(printer);
    }
};

TEST_F(PrintDlgTest, MarginsTypedInTenthsOfAnInchAreStoredInMillimetres)
{
    RunDialog([](TPrintDlg &dialog) {
        auto &c = *dialog.Controls();
        // Margins start in millimetres, 25 on the left.
        EXPECT_EQ(c.edLeft->text(), QStringLiteral("25"));
        EXPECT_EQ(c.Label12->text(), QStringLiteral("(mm)"));
        EXPECT_EQ(c.Label8->text(), QStringLiteral("210 * 297  mm"));
        // Radio button 1 switches to decimal inches; the fields, the unit label and the paper size
        // label are all refreshed. 25 mm is 9.84 tenths of an inch, shown as 10.
        ClickIndicator(c.rgUnits->Button(1));
        EXPECT_EQ(c.edLeft->text(), QStringLiteral("10"));
        EXPECT_EQ(c.Label12->text(), QStringLiteral("(decimal inchs)"));
        EXPECT_EQ(c.Label8->text(), QStringLiteral("8 1/2 * 12 inch"));
        TypeInto(c.edTop, QStringLiteral("10"));
        // 10 tenths of an inch is 25.4 mm, kept as 25 because the stored margins are whole
        // millimetres whatever the view.
        EXPECT_EQ(PrintMargins().Top, 25);
        // The up arrow steps the edit and the margin follows it.
        c.udRight->StepUp();
        EXPECT_EQ(c.edRight->text(), QStringLiteral("9"));
        // 9 tenths is 22.86 mm, kept as 23.
        EXPECT_EQ(PrintMargins().Right, 23);
        // Each key stroke that reads is taken; out of range is refused.
        TypeInto(c.edBottom, QStringLiteral("1001"));
        // Typed one key at a time, "100" reads as 100 tenths, which is 254 mm, and is taken; the
        // fourth key makes 1001, which is out of range and refused, so 254 stays.
        EXPECT_EQ(PrintMargins().Bottom, 254);
        ClickIndicator(c.rgUnits->Button(0));
        // Back in millimetres the top field shows the stored 25, not 25.4.
        EXPECT_EQ(c.edTop->text(), QStringLiteral("25"));
        // Cancel leaves without printing; the checks above are on what the fields had already
        // written.
        return int(mrCancel);
    });
}

TEST_F(PrintDlgTest, PrintingToAPdfFileWritesOnePageAndStoresTheSettings)
{
    CommonDialogScript files;
    // The file dialog's answer is queued before the print dialog opens, so the print goes to
    // page.pdf.
    files.chooseFile(Path(QStringLiteral("page.pdf")));
    RunDialog([](TPrintDlg &dialog) {
        auto &c = *dialog.Controls();
        EXPECT_EQ(c.Label7->text(), QStringLiteral("PDF file"));
        ClickIndicator(c.chProject);
        TypeInto(c.edLeft, QStringLiteral("30"));
        // Print is clicked with the project block ticked and a 30 mm left margin; the dialog must
        // be usable again once printing is over.
        QTest::mouseClick(c.bbPrint, Qt::LeftButton);
        EXPECT_TRUE(dialog.isEnabled());
        // The dialog's own result is returned, so the modal run ends with whatever Print left.
        return dialog.result();
    });
    QByteArray pdf;
    ASSERT_TRUE(SafeFile::read(Path(QStringLiteral("page.pdf")), pdf, AnyTestFileSize));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Exactly one page object: "/Type /Page" is counted with each separator a PDF writer may put
    // after it, which also keeps "/Type /Pages" out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    // The graph's printing state must be cleared once the job ends.
    EXPECT_FALSE(Plot->Graph()->Printing());
    const TIniFile ini(Path(QStringLiteral("plot.ini")));
    // The margin typed before printing was written to the plot's settings file.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Print"), QStringLiteral("Left"), 0), 30);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("LOGO"), QStringLiteral("Project LOGO"), false));
    // Owner LOGO is read with a default of true, so a missing key would fail; it must have been
    // written as false.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("LOGO"), QStringLiteral("Owner LOGO"), true));
}

// A cancelled file choice must simply return: the dialog stays up and usable, and no file is
// created.
TEST_F(PrintDlgTest, CancelInTheFileDialogPrintsNothingAndKeepsTheDialogOpen)
{
    CommonDialogScript files;
    files.cancelFile();
    RunDialog([this](TPrintDlg &dialog) {
        QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("page.pdf"))));
        return int(mrCancel);
    });
}

// The same page is printed twice, first bare and then with the program, owner and comment blocks,
// and the two plot rectangles are compared.
TEST_F(PrintDlgTest, ThreeBlocksPutThePlotThirtyMillimetresAboveTheBottomMargin)
{
    RunDialog([this](TPrintDlg &dialog) {
        auto &c = *dialog.Controls();
        // The first print, with no block ticked, records where the bare plot ends.
        QPrinter none;
        PrintWithBlocks(dialog, none);
        const TRect bare = Plot->Graph()->PageRect;
        ClickIndicator(c.chProgram);
        ClickIndicator(c.chOwner);
        ClickIndicator(c.chComment);
        QPrinter printer;
        PrintWithBlocks(dialog, printer);
        // The page is laid out on the whole sheet; the printer, which may be
        // the one the chart windows print on, keeps its own margins.
        EXPECT_FALSE(printer.fullPage());
        const TRect withBlocks = Plot->Graph()->PageRect;
        // Dots per millimetre from the printer's vertical resolution: at 300 dpi that is 11.8, so
        // 30 mm is about 354 dots; the tolerance of 1 dot covers rounding.
        const double dpmm = printer.logicalDpiY() / 25.4;
        // The blocks raise only the plot's bottom edge, by 30 mm.
        EXPECT_NEAR(bare.Bottom - withBlocks.Bottom, 30 * dpmm, 1);
        // Without blocks the plot ends 10 mm above the bottom of the page, the default bottom
        // margin.
        EXPECT_NEAR(PageDotsHeight(printer) - bare.Bottom, 10 * dpmm, 1);
        EXPECT_EQ(bare.Top, withBlocks.Top);
        // The left edge is 25 mm in, the default left margin, converted with the horizontal
        // resolution.
        EXPECT_NEAR(bare.Left, 25 * printer.logicalDpiX() / 25.4, 1);
        return int(mrCancel);
    });
}

// Each case types a pair of margins that leaves the plot no room and clicks Print or Preview; the
// dialog must refuse with one box and stay open.
TEST_F(PrintDlgTest, MarginsLeavingNoRoomAreRefusedBeforeAnythingPrintsOrIsPreviewed)
{
    const struct
    {
        const char *Button;
        const char *Name, *Value, *OtherName, *OtherValue;
    } cases[] = {{"bbPrint", "edLeft", "100", "edRight", "101"},
                 {"bbPreview", "edTop", "999", "edBottom", "500"},
                 {"bbPreview", "edLeft", "100", "edRight", "101"}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.Button);
        // A new script for each case, so texts() holds only this case's boxes; every box is
        // answered OK.
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        // No step for a preview: it must not open.
        RunDialog([&t](TPrintDlg &dialog) {
            // Fields are found by object name, since the case table holds names rather than
            // pointers to the dialog's controls.
            TypeInto(dialog.findChild<QLineEdit *>(QLatin1String(t.Name)), QString::fromLatin1(t.Value));
            TypeInto(dialog.findChild<QLineEdit *>(QLatin1String(t.OtherName)), QString::fromLatin1(t.OtherValue));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(t.Button)), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            return int(mrCancel);
        });
        // Exactly one box: the refusal comes before any printing or preview starts.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Margins leave no room for the plot")});
        // The typed margins were stored key by key, so they are reset before the next case.
        PrintMargins() = TPrintMargins{};
    }
}

// For each up-down, both arrows must be visible, at least 12 by 8 pixels and wholly inside the
// dialog, and one click on the up arrow must add 1 to its field.
TEST_F(PrintDlgTest, EveryUpDownShowsItsArrowsAndStepsItsField)
{
    RunDialog([](TPrintDlg &dialog) {
        auto &c = *dialog.Controls();
        // Pending events are processed so that layout has given the arrows their final geometry
        // before it is measured.
        QApplication::processEvents();
        const std::pair<TUpDown *, QLineEdit *> pairs[] = {
            {c.udLeft, c.edLeft}, {c.udRight, c.edRight}, {c.udTop, c.edTop}, {c.udBottom, c.edBottom},
            {c.udNCopies, c.edNCopies}};
        for (const auto &[upDown, edit] : pairs) {
            SCOPED_TRACE(upDown->objectName().toStdString());
            for (QToolButton *arrow : {upDown->UpButton(), upDown->DownButton()}) {
                EXPECT_TRUE(arrow->isVisible());
                EXPECT_GE(arrow->width(), 12);
                EXPECT_GE(arrow->height(), 8);
                // The arrow's top-left corner is mapped into dialog coordinates, and its whole
                // rectangle must lie inside the dialog.
                EXPECT_TRUE(dialog.rect().contains(QRect(arrow->mapTo(&dialog, QPoint(0, 0)), arrow->size())));
            }
            const int before = edit->text().toInt();
            QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
            EXPECT_EQ(edit->text().toInt(), before + 1);
        }
        // One up click each moved the left margin from 25 to 26 mm and the bottom margin from 10
        // to 11 mm; the copies field reached the program printer as 2.
        EXPECT_EQ(PrintMargins().Left, 26);
        EXPECT_EQ(PrintMargins().Bottom, 11);
        EXPECT_EQ(ProgramPrinter().copyCount(), 2);
        QTest::mouseClick(c.udNCopies->DownButton(), Qt::LeftButton);
        EXPECT_EQ(c.edNCopies->text(), QStringLiteral("1"));
        return int(mrCancel);
    });
}

// A units value in the settings file that does not read as a number must stop Print with one error
// box before the dialog is shown.
TEST_F(PrintDlgTest, AStoredUnitsTextThatDoesNotReadEndsTheCommandWithItsBox)
{
    {
        TIniFile ini(Path(QStringLiteral("plot.ini")));
        // Units is stored here as text that the dialog then tries to read as a floating point
        // value.
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("Units"), QStringLiteral("mm"));
    }
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    RunModalScript modal; // the dialog is never shown
    // As the window's print button runs it, at a handler edge.
    EXPECT_FALSE(RunHandler([this] { Plot->Print(); }));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("'mm' is not a valid floating point value")));
    // No dialog was shown, so the modal script's list stays empty.
    EXPECT_TRUE(modal.shown().isEmpty());
}

// A block written with Save and read back by a new TPrintLogo over the same file must give the
// same lines, style and justification, with defaults wherever nothing was written.
TEST_F(PrintDlgTest, TitleBlocksAreWrittenAndReadWithTheirDefaults)
{
    const QString file = Path(QStringLiteral("blocks.ini"));
    {
        TPrintLogo owner(nullptr, OwnerLogoSection, file);
        // A section not yet in the file gives no lines and the Times New Roman 10 default font.
        EXPECT_TRUE(owner.Lines.isEmpty());
        EXPECT_EQ(owner.Font.Name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(owner.Font.Size, 10);
        // The empty middle line must survive the round trip; the file holds a line count and one
        // key per line.
        owner.Lines = QStringList{QStringLiteral("ACME"), QString(), QStringLiteral("Road 1")};
        owner.Font.Style = TFontStyles{fsBold, fsUnderline};
        owner.Justify = 2;
        // A picture file that has gone is dropped on reading.
        owner.BitmapFileName = Path(QStringLiteral("gone.bmp"));
        owner.Save();
    }
    QByteArray text;
    ASSERT_TRUE(SafeFile::read(file, text, AnyTestFileSize));
    EXPECT_TRUE(text.contains("LogoLines=3"));
    EXPECT_TRUE(text.contains("LogoLine1=\r\n") || text.contains("LogoLine1=\r\n") || text.contains("LogoLine1="));
    // Bold and underline are written as the letters B and U.
    EXPECT_TRUE(text.contains("FontStyle=BU"));
    TPrintLogo owner(nullptr, OwnerLogoSection, file);
    EXPECT_EQ(owner.Lines, (QStringList{QStringLiteral("ACME"), QString(), QStringLiteral("Road 1")}));
    EXPECT_TRUE(owner.Font.Style.contains(fsBold));
    EXPECT_FALSE(owner.Font.Style.contains(fsItalic));
    EXPECT_EQ(owner.Justify, 2);
    // gone.bmp does not exist, so reading clears the picture's name.
    EXPECT_TRUE(owner.BitmapFileName.isEmpty());

    // A project block with neither lines nor picture prints the date.
    TPrintLogo project(nullptr, ProjectLogoSection, file);
    // The project section was never written, so it holds exactly the generated date line.
    ASSERT_EQ(project.Lines.size(), 1);
    EXPECT_TRUE(project.Lines.first().startsWith(QStringLiteral("Date: ")));
    // Longer than 8 characters, so something follows "Date: ".
    EXPECT_GT(project.Lines.first().size(), 8);

    // The description keeps no lines in the file, only its font.
    std::unique_ptr<TPrintLogo> comment(TPrintLogo::CreateFromMemo(nullptr, {QStringLiteral("typed")}, file));
    EXPECT_EQ(comment->Font.Name, QStringLiteral("Arial"));
    comment->Save();
    ASSERT_TRUE(SafeFile::read(file, text, AnyTestFileSize));
    // Save wrote the comment block's font but not its typed line.
    EXPECT_FALSE(text.contains("typed"));
}

// Editing a block and then switching to another block type asks whether to save; answering Yes
// writes the block, and the newly chosen block is loaded.
TEST_F(PrintDlgTest, TheEditedBlockAsksBeforeItsChangesAreLost)
{
    MessageDlgScript boxes;
    boxes.answer(mrYes);
    RunDialog([](TPrintDlg &dialog) {
        auto &c = *dialog.Controls();
        // Tab 1 is where the blocks are edited; its save button is visible there.
        c.pcPrint->setCurrentIndex(1);
        EXPECT_TRUE(c.bbSave->isVisible());
        c.Memo->setFocus();
        QTest::keyClicks(c.Memo, QStringLiteral("ACME"));
        EXPECT_TRUE(dialog.Modified());
        // Index 1 of the type box is the project block; switching away from the modified owner
        // block raises the save question, which the script answers Yes.
        c.cbLogoType->setCurrentIndex(1);
        // After the save, the editor holds the unmodified project block with its generated date
        // line.
        EXPECT_FALSE(dialog.Modified());
        EXPECT_TRUE(c.Memo->toPlainText().startsWith(QStringLiteral("Date: ")));
        return int(mrCancel);
    });
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("New Logo not saved!\rSave?")});
    // The Yes answer saved "ACME" to the owner section of the plot's settings file.
    TPrintLogo owner(nullptr, OwnerLogoSection, Path(QStringLiteral("plot.ini")));
    EXPECT_EQ(owner.Lines, QStringList{QStringLiteral("ACME")});
}

// A PDF path in a folder that does not exist makes the print fail; the error box names the file
// and the system reason, and the dialog stays open and enabled.
TEST_F(PrintDlgTest, AFailedPrintShowsItsErrorAndLeavesTheDialogEnabled)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    // No PDF file can be created in a folder that does not exist.
    files.chooseFile(Path(QStringLiteral("missing/page.pdf")));
    RunDialog([](TPrintDlg &dialog) {
        QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isEnabled());
        return int(mrCancel);
    });
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can not create file ") +
                                         Path(QStringLiteral("missing/page.pdf")) + u'\n' + ReasonText(ENOENT)});
    // The printing state is cleared even though the job failed.
    EXPECT_FALSE(Plot->Graph()->Printing());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("missing/page.pdf"))));
}

// Under a 4096-byte file size limit the settings can still be written but the page cannot, so the
// print fails; the old 40 KiB file must be untouched and no leftover file may remain.
TEST_F(PrintDlgTest, APdfTheDiskCannotHoldKeepsTheOldFileAndTheDialogOpen)
{
    const QByteArray old(40 * 1024, 'o');
    ASSERT_TRUE(SafeFile::write(Path(QStringLiteral("page.pdf")), old));
    ExpectInChild([&] {
        MessageDlgScript boxes;
        // The first box asks whether to replace the existing file and is answered Yes; every later
        // box gets OK.
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        CommonDialogScript files;
        files.chooseFile(Path(QStringLiteral("page.pdf")));
        RunDialog([](TPrintDlg &dialog) {
            // Room for the settings, not for the page.
            UnderFileSizeLimit(4096, [&] { QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton); });
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isEnabled());
            return int(mrCancel);
        });
        // mid(1) skips the replace question; the one box after it is the too-large error.
        EXPECT_EQ(boxes.texts().mid(1), QStringList{QStringLiteral("Can not create file ") +
                                                    Path(QStringLiteral("page.pdf")) + u'\n' + ReasonText(EFBIG)});
        QByteArray kept;
        EXPECT_TRUE(SafeFile::read(Path(QStringLiteral("page.pdf")), kept, AnyTestFileSize));
        EXPECT_EQ(kept, old);
        // Only the old page and the settings file remain; hidden files are listed too, so a
        // leftover partial file would show here.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("page.pdf"), QStringLiteral("plot.ini")}));
    });
}

// With the disk full, both the settings write and the PDF write fail; each is reported, and both
// files keep their earlier bytes.
TEST_F(PrintDlgTest, APrintOnAFullDiskKeepsTheSettingsAndThePdfAndTellsBoth)
{
    const QByteArray old("%PDF-1.4 an older page\n");
    ASSERT_TRUE(SafeFile::write(Path(QStringLiteral("page.pdf")), old));
    {
        TIniFile ini(Path(QStringLiteral("plot.ini")));
        ini.WriteInteger(QStringLiteral("Print"), QStringLiteral("Left"), 25);
    }
    MessageDlgScript boxes;
    // Answers in order: OK for the settings error, Yes to replacing the old PDF, then OK for the
    // rest.
    boxes.answer(mrOk).answer(mrYes).answerAlways(mrOk); // replace the old file: yes
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("page.pdf")));
    QByteArray settings; // as the dialog's showing left them
    RunDialog([&](TPrintDlg &dialog) {
        // The settings file is read once the dialog is shown, so the later comparison uses what
        // showing the dialog wrote.
        EXPECT_TRUE(SafeFile::read(Path(QStringLiteral("plot.ini")), settings, AnyTestFileSize));
        TypeInto(dialog.Controls()->edLeft, QStringLiteral("30"));
        // The FullDisk object lives to the end of the step, so the print click runs with the disk
        // full.
        FullDisk full;
        QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton);
        return int(mrCancel);
    });
    const QString full = ReasonText(ENOSPC);
    const QString pdf = Path(QStringLiteral("page.pdf"));
    // The settings error comes first, then the replace question, then the PDF error, both errors
    // with the no-space reason.
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("Can't write file ") + Path(QStringLiteral("plot.ini")) + u'\n' + full,
                           pdf + QStringLiteral(" already exists.\nDo you want to replace it?"),
                           QStringLiteral("Can not create file ") + pdf + u'\n' + full}));
    QByteArray bytes;
    ASSERT_TRUE(SafeFile::read(Path(QStringLiteral("plot.ini")), bytes, AnyTestFileSize));
    // The typed 30 never reached the file, which still holds what the dialog's showing left.
    EXPECT_EQ(bytes, settings);
    ASSERT_TRUE(SafeFile::read(Path(QStringLiteral("page.pdf")), bytes, AnyTestFileSize));
    EXPECT_EQ(bytes, old);
}

TEST_F(PrintDlgTest, SettingsThatCannotBeWrittenAreToldOnceAndThePageStillPrints)
{
    // Margins and the blocks' flags go to the same file, which cannot be
    // made in a folder that does not exist.
    Plot->Graph()->IniFileName = Path(QStringLiteral("missing/plot.ini"));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("page.pdf")));
    RunDialog([](TPrintDlg &dialog) {
        // Ticking a block makes its flag one more setting to write, alongside the margins.
        ClickIndicator(dialog.Controls()->chProject);
        QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton);
        return dialog.result();
    });
    // Only write errors are compared; the joined list of all box texts is printed on failure.
    EXPECT_EQ(boxes.texts().filter(QStringLiteral("Can't write file ")),
              QStringList{QStringLiteral("Can't write file ") + Path(QStringLiteral("missing/plot.ini")) + u'\n' +
                          ReasonText(ENOENT)})
        << boxes.texts().join(u'|').toStdString();
    QByteArray pdf;
    ASSERT_TRUE(SafeFile::read(Path(QStringLiteral("page.pdf")), pdf, AnyTestFileSize));
    // The PDF file is whole, so the failed settings write did not stop the page from printing.
    EXPECT_TRUE(PdfFile::IsWhole(pdf));
}
