#include "CalcWindowFixture.h"

#include <QClipboard>
#include <QPrinterInfo>
#include <QTabWidget>

#include "common/FailingDisk.h"
#include "platform/CommonDialogScript.h"
#include "platform/PdfFile.h"

namespace {

class TapePage : public CalcWindowTest
{
protected:
    void StartWithTape()
    {
        StartShown();
        Enter(QStringLiteral("1+1"));
        Enter(QStringLiteral("2*3"));
        Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    }
    QPlainTextEdit *Tape() const { return Find<QPlainTextEdit>("mmTape"); }
    QPushButton *Button(const char *name) const { return Find<QPushButton>(name); }
};

} // namespace

TEST_F(TapePage, ButtonsFollowTheLinesAndTheSelection)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    EXPECT_FALSE(Button("btPrint")->isEnabled());
    EXPECT_FALSE(Button("btToFile")->isEnabled());
    Enter(QStringLiteral("1+1"));
    EXPECT_TRUE(Button("btPrint")->isEnabled());
    EXPECT_TRUE(Button("btToFile")->isEnabled());
    EXPECT_FALSE(Button("btCopy")->isEnabled());
    Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    Tape()->setFocus();
    QTest::keyClick(Tape(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Tape(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_TRUE(Button("btCopy")->isEnabled());
    EXPECT_TRUE(Button("btCut")->isEnabled());
    Button("btCopy")->click();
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
    QTest::keyClicks(Tape(), QStringLiteral("xyz"));
    EXPECT_EQ(TapeLines(), before);
    QTest::keyClick(Tape(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Tape(), Qt::Key_End, Qt::ShiftModifier);
    Button("btCut")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), before.first());
    EXPECT_TRUE(Tape()->isReadOnly());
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
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("tape.pdf.part"))));

    files.cancelFile();
    Button("btPrint")->click();
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TapePage, APdfTheDiskCannotHoldKeepsTheOldFileAndSaysWhy)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const QByteArray old(40 * 1024, 'o');
    WriteFile(QStringLiteral("tape.pdf"), old);
    ExpectInChild([&] {
        MessageDlgScript boxes;
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        StartWithTape();
        CommonDialogScript files;
        files.chooseFile(Path(QStringLiteral("tape.pdf")));
        UnderFileSizeLimit(2048, [&] { QTest::mouseClick(Button("btPrint"), Qt::LeftButton); });
        EXPECT_EQ(boxes.texts().mid(1), QStringList{QStringLiteral("Can't create file ") +
                                                    Path(QStringLiteral("tape.pdf")) + u'\n' + ReasonText(EFBIG)});
        EXPECT_EQ(ReadFile(QStringLiteral("tape.pdf")), old);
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
    Button("btPrint")->setFocus();
    {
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
    EXPECT_TRUE(PdfFile::IsWhole(ReadFile(QStringLiteral("tape.pdf"))));
    ASSERT_TRUE(Calc->close());
}
