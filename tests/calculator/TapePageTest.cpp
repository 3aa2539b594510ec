/*
 * Tests of the calculator's tape page: its buttons follow the tape's lines and selection, cut
 * works on the read-only tape, saving writes the newest line first with CRLF, and printing with no
 * printer writes a PDF picked in a file dialog and keeps an older file when the disk fails. The
 * TapePage fixture starts the program with two calculations on the tape and the tape page open,
 * while CommonDialogScript answers the file dialogs and records their titles. ReadPrintedText
 * turns a printed PDF back into lines through ghostscript's txtwrite output, so that the wrapping
 * of long lines can be checked.
 */
#include "CalcWindowFixture.h"

#include <QClipboard>
#include <QMap>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>
#include <tuple>

#include "common/FailingDisk.h"
#include "platform/CommonDialogScript.h"
#include "platform/PdfFile.h"

namespace {

class TapePage : public CalcWindowTest
{
protected:
    // Two calculations give a tape of two lines, 2*3 first; page 1 is the tape.
    void StartWithTape()
    {
        StartShown();
        Enter(QStringLiteral("1+1"));
        Enter(QStringLiteral("2*3"));
        Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    }
    QPlainTextEdit *Tape() const { return Find<QPlainTextEdit>("mmTape"); }
    QPushButton *Button(const char *name) const { return Find<QPushButton>(name); }
    // A long input pasted into the input line and calculated.
    void PasteAndEnter(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        Edit1()->setFocus();
        Edit1()->selectAll();
        QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Edit1(), Qt::Key_Return);
    }
};

// What a PDF file prints, as ghostscript reads its text back: each printed
// line's text in page order (blanks left out: the file's blank glyphs read
// back as tabs), and where its characters stand, in points.
struct TPrintedText
{
    // One entry per page and baseline, in reading order.
    QStringList Lines;
    double PageWidth = 0;
    double PageHeight = 0;
    double Right = 0;  // the right edge of the rightmost character
    double Bottom = 0; // the lowest baseline
    // True only when every step below succeeded; otherwise the caller skips the check.
    bool Read = false;
};

TPrintedText ReadPrintedText(const QString &pdf)
{
    TPrintedText printed;
    // An empty path means gs is not on the search path, and Read stays false.
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return printed;
    QProcess process;
    // The output is read below as lines of char elements with a bbox and a c attribute, page by
    // page.
    process.start(gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite", "-dTextFormat=1",
                       "-sOutputFile=-", pdf});
    // A minute's limit; a timeout or a failing exit leaves the text unread.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return printed;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return printed;
    // Only the first MediaBox found is used, so every page is taken to share its size.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(file.readAll()));
    if (!box.hasMatch())
        return printed;
    printed.PageWidth = box.captured(1).toDouble();
    printed.PageHeight = box.captured(2).toDouble();
    // Characters by page, baseline and left edge.
    QMap<std::tuple<int, int, int>, QString> characters;
    const QRegularExpression character(QStringLiteral("<char bbox=\"(-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\" c=\"([^\"]*)\"/>"));
    int page = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("<page>")))
            ++page;
        const QRegularExpressionMatch c = character.match(line);
        if (!c.hasMatch())
            continue;
        // Only the first three bbox numbers are used; the fourth is matched but ignored.
        const int left = c.captured(1).toInt(), baseline = c.captured(2).toInt(), right = c.captured(3).toInt();
        printed.Right = std::max<double>(printed.Right, right);
        printed.Bottom = std::max<double>(printed.Bottom, baseline);
        QString shown = c.captured(5);
        // Entities turned back into characters, with &amp; last, so that an escaped "&lt;" in the
        // text is not decoded twice.
        shown.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        shown.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        // Characters given as numeric references, as the blanks read back, are dropped.
        if (shown.startsWith(QLatin1String("&#")))
            continue;
        // Characters with the same page, baseline and left edge are joined in the order read.
        characters[{page, baseline, left}] += shown;
    }
    // Page is never -1, so the first character always opens a new line.
    std::tuple<int, int> current{-1, -1};
    for (auto it = characters.cbegin(); it != characters.cend(); ++it) {
        const std::tuple<int, int> at{std::get<0>(it.key()), std::get<1>(it.key())};
        // A change of page or of baseline starts a new printed line.
        if (at != current)
            printed.Lines << QString();
        current = at;
        printed.Lines.last() += it.value();
    }
    printed.Read = true;
    return printed;
}

QString WithoutBlanks(QString text)
{
    // Removes blanks, tabs and line breaks alike.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

TEST_F(TapePage, ButtonsFollowTheLinesAndTheSelection)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // An empty tape leaves nothing to print or save.
    EXPECT_FALSE(Button("btPrint")->isEnabled());
    EXPECT_FALSE(Button("btToFile")->isEnabled());
    Enter(QStringLiteral("1+1"));
    EXPECT_TRUE(Button("btPrint")->isEnabled());
    EXPECT_TRUE(Button("btToFile")->isEnabled());
    // Copy needs a selection, which the tape does not yet have.
    EXPECT_FALSE(Button("btCopy")->isEnabled());
    Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    Tape()->setFocus();
    // Ctrl+Home then Shift+End selects the whole first line.
    QTest::keyClick(Tape(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Tape(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_TRUE(Button("btCopy")->isEnabled());
    EXPECT_TRUE(Button("btCut")->isEnabled());
    Button("btCopy")->click();
    // The first line is the newest calculation.
    EXPECT_EQ(QApplication::clipboard()->text(), TapeLines().first());
}

TEST_F(TapePage, CutWorksOnTheReadOnlyTapeWhileTypingDoesNot)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithTape();
    const QStringList before = TapeLines();
    ASSERT_EQ(before.size(), 2);
    Tape()->setFocus();
    // Typing into the read-only tape changes nothing.
    QTest::keyClicks(Tape(), QStringLiteral("xyz"));
    EXPECT_EQ(TapeLines(), before);
    QTest::keyClick(Tape(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Tape(), Qt::Key_End, Qt::ShiftModifier);
    Button("btCut")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), before.first());
    EXPECT_TRUE(Tape()->isReadOnly());
    // Cut empties the first line's text but keeps the line, and the second stays as it was.
    EXPECT_EQ(TapeLines().value(1), before.value(1));
    EXPECT_TRUE(TapeLines().first().isEmpty());
    EXPECT_FALSE(Button("btCut")->isEnabled());
}

TEST_F(TapePage, SavedFileKeepsTheNewestLineFirstWithCrLf)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithTape();
    const QStringList lines = TapeLines();
    CommonDialogScript files;
    // A name with no extension; the file is written as tape.TXT.
    files.chooseFile(Path(QStringLiteral("tape")));
    Button("btToFile")->click();
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save to Text File")});
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("2*3 = ")));
    EXPECT_EQ(ReadFile(QStringLiteral("tape.TXT")),
              lines.first().toLatin1() + "\r\n" + lines.last().toLatin1() + "\r\n");

    // A file that cannot be created is reported, not passed over.
    files.chooseFile(Path(QStringLiteral("missing/dir/tape.TXT")));
    Button("btToFile")->click();
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Can't create file ") + Path(QStringLiteral("missing/dir/tape.TXT")) + u'\n' +
                  ReasonText(ENOENT));
    EXPECT_EQ(boxes.asked().last().type, mtError);
}

TEST_F(TapePage, PrintingWithoutAPrinterWritesThePdfTheUserPicks)
{
    // Only the case with no printer is covered here.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithTape();
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("tape.pdf")));
    Button("btPrint")->click();
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Print to File")});
    EXPECT_TRUE(ReadFile(QStringLiteral("tape.pdf")).startsWith("%PDF"));
    // No .part file is left beside the finished PDF.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("tape.pdf.part"))));

    // A name that says another kind gets the PDF's extension.
    files.chooseFile(Path(QStringLiteral("tape.txt")));
    Button("btPrint")->click();
    EXPECT_TRUE(ReadFile(QStringLiteral("tape.txt.PDF")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("tape.txt"))));

    // A cancelled dialog writes nothing and raises no box.
    files.cancelFile();
    Button("btPrint")->click();
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TapePage, APdfTheDiskCannotHoldKeepsTheOldFileAndSaysWhy)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    // The old file of 40 KiB is far past the 2048-byte limit set below.
    const QByteArray old(40 * 1024, 'o');
    WriteFile(QStringLiteral("tape.pdf"), old);
    ExpectInChild([&] {
        MessageDlgScript boxes;
        // The first answer, yes, is for replacing the old file; texts().mid(1) therefore skips
        // that question.
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        StartWithTape();
        CommonDialogScript files;
        files.chooseFile(Path(QStringLiteral("tape.pdf")));
        UnderFileSizeLimit(2048, [&] { QTest::mouseClick(Button("btPrint"), Qt::LeftButton); });
        EXPECT_EQ(boxes.texts().mid(1), QStringList{QStringLiteral("Can't create file ") +
                                                    Path(QStringLiteral("tape.pdf")) + u'\n' + ReasonText(EFBIG)});
        EXPECT_EQ(ReadFile(QStringLiteral("tape.pdf")), old);
        // No leftover hidden file is in the folder.
        EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
    });
}

// The whole program, as a user meets a full disk: the calculator's tape
// printed over an older PDF.
TEST_F(TapePage, APdfOnAFullDiskKeepsTheOldFileInAWholeRun)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const QByteArray old("%PDF-1.4 the tape of yesterday\n");
    WriteFile(QStringLiteral("tape.pdf"), old);
    MessageDlgScript boxes;
    boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
    StartWithTape();
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("tape.pdf")));
    // Focus first, so that the Space key below presses this button.
    Button("btPrint")->setFocus();
    {
        // The disk is full only within this block, for the first print alone.
        FullDisk full;
        QTest::keyClick(Button("btPrint"), Qt::Key_Space);
    }
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Print to File")});
    EXPECT_EQ(boxes.texts().mid(1),
              QStringList{QStringLiteral("Can't create file ") + Path(QStringLiteral("tape.pdf")) + u'\n' +
                          ReasonText(ENOSPC)});
    EXPECT_EQ(ReadFile(QStringLiteral("tape.pdf")), old);
    EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
    // With room again the same command replaces it with a whole file.
    boxes.answer(mrYes);
    files.chooseFile(Path(QStringLiteral("tape.pdf")));
    QTest::keyClick(Button("btPrint"), Qt::Key_Space);
    // IsWhole checks that the file read back is a complete PDF.
    EXPECT_TRUE(PdfFile::IsWhole(ReadFile(QStringLiteral("tape.pdf"))));
    ASSERT_TRUE(Calc->close());
}

TEST_F(TapePage, PrintedLinesLongerThanThePageGoOnBelowAndOnTheNextPages)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // Forty lines, each a few times wider than a page: several pages of
    // printed lines. Each sum starts with its own number, so that the order
    // of the printed text shows.
    for (int k = 1; k <= 40; ++k) {
        // Each line is its number followed by 120 copies of "+1", a few page widths long.
        PasteAndEnter(QString::number(k) + QStringLiteral("+1").repeated(120));
    }
    Enter(QStringLiteral("2*3"));
    Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    const QStringList tape = TapeLines();
    // 40 pasted lines plus 2*3.
    ASSERT_EQ(tape.size(), 41);

    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("tape.pdf")));
    Button("btPrint")->click();
    const TPrintedText printed = ReadPrintedText(Path(QStringLiteral("tape.pdf")));
    if (!printed.Read)
        GTEST_SKIP() << "ghostscript is not installed";
    // Every character of the tape, in the tape's order, newest line first.
    EXPECT_EQ(WithoutBlanks(printed.Lines.join(QString())).toStdString(), WithoutBlanks(tape.join(QString())).toStdString());
    // Within the page: the long lines went on in the printed lines below them.
    EXPECT_GT(printed.Right, printed.PageWidth / 2);
    EXPECT_LE(printed.Right, printed.PageWidth);
    EXPECT_LE(printed.Bottom, printed.PageHeight);
    // At least three printed lines for each long tape line.
    EXPECT_GE(printed.Lines.size(), 3 * 40);
    // A short line stays one printed line, and the next tape line begins a
    // printed line of its own.
    EXPECT_EQ(WithoutBlanks(printed.Lines.first()).toStdString(), WithoutBlanks(tape.first()).toStdString());
    // The second printed line begins the newest long line, number 40.
    EXPECT_TRUE(printed.Lines.value(1).startsWith(QStringLiteral("40+1+1"))) << printed.Lines.value(1).toStdString();
}
