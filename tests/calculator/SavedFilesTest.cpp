// The program's files on a failing disk and in foreign encodings: a save that
// fails keeps the old file byte for byte and says so; a byte-order mark and
// UTF-8 are read; text Windows-1252 cannot hold is kept.

#include "CalcWindowFixture.h"
#include "TypeText.h"

#include <QClipboard>
#include <QFileInfo>
#include <QTabWidget>

#include <cerrno>
#include <functional>

#include "calculator/VariablesFile.h"
#include "common/FailingDisk.h"
#include "platform/ReadLimits.h"
#include "platform/UpDown.h"
#include "platform/Text.h"

namespace {

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

// The whole program on a disk that takes nothing: full, or under a file-size
// limit of no bytes, whose signal once ended the program before its window
// showed.
TEST_F(CalcWindowTest, ASaveOnAFullDiskOrPastTheSizeLimitKeepsEveryFileByteForByteAndSaysSo)
{
    const QByteArray ini("[Calc Settings]\r\nDigits=10\r\n; the user's note\r\n[Graphics]\r\nTitle=mine\r\n");
    const QByteArray hst("1\r\n1+1\r\n1\r\n2.0E+0\r\n");
    WriteFile(QStringLiteral("Nolix.INI"), ini);
    WriteFile(QStringLiteral("Nolix.HST"), hst);
    WriteFile(QStringLiteral("Nolix.CON"), "c = 1\r\n");
    WriteFile(QStringLiteral("Nolix.USR"), "a = 1\r\n");
    const auto calculateAndClose = [&](int code, const std::function<void(const std::function<void()> &)> &onTheDisk) {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        onTheDisk([&] {
            StartShown(); // the plot windows' settings are written back at start-up
            Enter(QStringLiteral("2*3"));
            ASSERT_TRUE(Calc->close());
            Windows.reset();
        });
        EXPECT_EQ(ReadFile(QStringLiteral("Nolix.INI")), ini);
        EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), hst);
        // No temporary file is left.
        EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The start-up's write of the plot windows' settings is told once
        // (both windows meet it), then each file of the close: the file and,
        // on a second line, why.
        const QString iniPath = Path(QStringLiteral("Nolix.INI"));
        const QString why = ReasonText(code);
        EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Cannot create file ") + iniPath + u'\n' + why + u'.',
                                              QStringLiteral("Can't write file ") + iniPath + u'\n' + why,
                                              QStringLiteral("Can't write file ") + Path(QStringLiteral("Nolix.HST")) +
                                                  u'\n' + why}))
            << boxes.texts().join('|').toStdString();
        for (const auto &box : boxes.asked())
            EXPECT_EQ(box.type, mtError) << box.text.toStdString();
    };
    ExpectInChild([&] { calculateAndClose(EFBIG, [](const auto &run) { UnderFileSizeLimit(0, run); }); });
    calculateAndClose(ENOSPC, [](const auto &run) {
        FullDisk full;
        run();
    });
}

// A history larger than the size limit, when the settings fit: the settings
// are saved, the history is told and kept whole, and the part of it that was
// written goes.
TEST_F(CalcWindowTest, AHistoryPastTheSizeLimitIsKeptWholeAndTheSettingsAreSaved)
{
    QByteArray hst = "50000\r\n" + QByteArray("sin(123)+cos(456)*78-9\r\n").repeated(50000) + "1\r\n2.0E+0\r\n";
    ASSERT_GT(hst.size(), 1'000'000);
    WriteFile(QStringLiteral("Nolix.HST"), hst);
    WriteFile(QStringLiteral("Nolix.CON"), "c = 1\r\n");
    WriteFile(QStringLiteral("Nolix.USR"), "a = 1\r\n");
    ExpectInChild([&] {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        UnderFileSizeLimit(1'000'000, [&] {
            StartShown();
            Group("rgNotation")->setItemIndex(1);
            Enter(QStringLiteral("2*3"));
            ASSERT_TRUE(Calc->close());
            Windows.reset();
        });
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can't write file ") + Path(QStringLiteral("Nolix.HST")) +
                                             u'\n' + ReasonText(EFBIG)});
        EXPECT_TRUE(ReadFile(QStringLiteral("Nolix.HST")) == hst);
        EXPECT_TRUE(ReadFile(QStringLiteral("Nolix.INI")).contains("Notation=1\r\n"));
        EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
    });
}

// What the program writes, the next start reads: a history grown past what
// the start reads (by a calculation of 600,001 characters pasted into the
// input line) loses its oldest entries, the user is told which, and the
// newest comes back whole.
TEST_F(CalcWindowTest, AHistoryGrownPastWhatTheStartReadsLosesItsOldestEntriesAndSaysSo)
{
    const int rows = 33;
    const QByteArray long_(1'000'000, '7');
    QByteArray hst = QByteArray::number(rows) + "\r\n";
    for (int i = 0; i < rows; ++i)
        hst += QByteArray::number(i) + long_ + "\r\n";
    hst += QByteArray::number(rows) + "\r\n";
    for (int i = 0; i < rows; ++i)
        hst += QByteArray::number(i) + ".0E+0\r\n";
    ASSERT_LT(hst.size(), ReadLimits::History);
    WriteFile(QStringLiteral("Nolix.HST"), hst);
    WriteFile(QStringLiteral("Nolix.CON"), "c = 1\r\n");
    WriteFile(QStringLiteral("Nolix.USR"), "a = 1\r\n");
    const QString pasted = QStringLiteral("1") + QStringLiteral("+1").repeated(300000);
    {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        StartShown();
        ASSERT_EQ(History()->count(), rows);
        QApplication::clipboard()->setText(pasted);
        Edit1()->setFocus();
        Edit1()->selectAll();
        QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Edit1(), Qt::Key_Return);
        ASSERT_EQ(History()->itemText(0).size(), 600001);
        ASSERT_TRUE(Calc->close());
        Windows.reset();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("The histories were too long for the file ") +
                                             Path(QStringLiteral("Nolix.HST")) +
                                             QStringLiteral(", which takes at most 32 MiB: the oldest input and the "
                                                            "oldest result were left out.")});
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    }
    EXPECT_LE(QFileInfo(Path(QStringLiteral("Nolix.HST"))).size(), ReadLimits::History);
    MessageDlgScript boxes;
    StartShown();
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(History()->count(), rows);
    EXPECT_TRUE(History()->itemText(0) == pasted);
    EXPECT_TRUE(History()->itemText(rows - 1) == QString::number(rows - 2) + QString::fromLatin1(long_));
    ASSERT_EQ(Results()->count(), rows);
    EXPECT_EQ(Results()->itemText(rows - 1), QString::number(rows - 2) + QStringLiteral(".0E+0"));
}

TEST_F(CalcWindowTest, FilesWithAByteOrderMarkOrInUtf8AreReadAsWritten)
{
    const QByteArray mark("\xEF\xBB\xBF");
    WriteFile(QStringLiteral("Nolix.HST"), mark + Utf8(QStringLiteral("2\r\n10\u22122\r\nsin(2)\r\n1\r\n8.0E+0\r\n")));
    WriteFile(QStringLiteral("Nolix.CON"), Utf8(QStringLiteral("\u00B50 = 1.2566E-6\r\n")));
    WriteFile(QStringLiteral("Nolix.USR"), mark + "a = 2\r\n");
    // The functions file in a folder whose name is no plain ASCII.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Donn\u00E9es \u03A9")));
    WriteFile(QStringLiteral("Donn\u00E9es \u03A9/My.FNC"), mark + "f(x)=x*2\r\n");
    WriteFile(QStringLiteral("Nolix.INI"), mark + Utf8(QStringLiteral("[Calc Settings]\r\nPrecison=5\r\n[Files]\r\nFunctions=") +
                                                       Path(QStringLiteral("Donn\u00E9es \u03A9/My.FNC")) +
                                                       QStringLiteral("\r\n")));
    MessageDlgScript boxes;
    StartShown();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(Find<TUpDown>("udPrecision")->Position(), 5);
    ASSERT_EQ(History()->count(), 2);
    EXPECT_EQ(History()->itemText(0), QStringLiteral("10\u22122"));
    EXPECT_EQ(Results()->itemText(0), QStringLiteral("8.0E+0"));
    EXPECT_EQ(Find<TTextListBox>("lbConst")->Line(0), QStringLiteral("\u00B50 = 1.2566E-6"));
    const UserVariable *a = EngineState.UserVariables.FindByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Value, 2.0L);
    Enter(QStringLiteral("f(a)"));
    EXPECT_EQ(Edit2()->text(), QStringLiteral("4.0E+0"));
}

TEST_F(CalcWindowTest, TextWindows1252CannotHoldIsKeptAcrossARestart)
{
    {
        MessageDlgScript boxes;
        StartShown();
        Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
        auto *axis = Find<QLineEdit>("edY");
        axis->setFocus();
        axis->selectAll();
        TypeText(axis, QStringLiteral("\u03A9 in ohm"));
        Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
        Edit1()->setFocus();
        TypeText(Edit1(), QStringLiteral("10\u22122"));
        QTest::keyClick(Edit1(), Qt::Key_Return);
        ASSERT_TRUE(Calc->close());
        Windows.reset();
    }
    // Only a file that needs it is UTF-8; the others stay Windows-1252.
    EXPECT_TRUE(ReadFile(QStringLiteral("Nolix.INI")).contains(Utf8(QStringLiteral("Y axis=\u03A9 in ohm\r\n"))));
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), Utf8(QStringLiteral("1\r\n10\u22122\r\n1\r\n8.0E+0\r\n")));
    MessageDlgScript boxes;
    StartShown();
    EXPECT_EQ(Find<QLineEdit>("edY")->text(), QStringLiteral("\u03A9 in ohm"));
    EXPECT_EQ(History()->itemText(0), QStringLiteral("10\u22122"));
}

TEST(VariablesFileText, ExpressionsKeepTheirCharactersAndAMarkIsSkipped)
{
    TVariablesFileContent content;
    content.Values.fill(1.5L);
    content.Expressions[0] = QStringLiteral("2*\u03C0");
    content.Expressions[9] = QStringLiteral("caf\u00E9");
    const QByteArray bytes = VariablesFile::Write(content);
    TVariablesFileContent read;
    ASSERT_TRUE(VariablesFile::Read(QByteArray("\xEF\xBB\xBF") + bytes, read));
    EXPECT_EQ(read.Expressions, content.Expressions);
    EXPECT_EQ(read.Values, content.Values);
    content.Expressions[0].clear();
    EXPECT_EQ(VariablesFile::Write(content).right(6), QByteArray("caf\xE9\r\n")); // Windows-1252 when it can
}

// Expressions whose Windows-1252 bytes are also UTF-8 (or a byte-order mark
// within a line): the file must not read them as UTF-8 characters.
TEST(VariablesFileText, ExpressionsThatLookLikeUtf8ReadBackAsWritten)
{
    TVariablesFileContent content;
    content.Values.fill(0.123454321L);
    content.Expressions[0] = QStringLiteral("2*\u00C3\u00A9");          // "Ã©", the bytes of "é"
    content.Expressions[4] = QStringLiteral("1.2\u00EF\u00BB\u00BF0");  // "ï»¿", the byte-order mark's bytes
    const QByteArray bytes = VariablesFile::Write(content);
    TVariablesFileContent read;
    ASSERT_TRUE(VariablesFile::Read(bytes, read));
    EXPECT_EQ(read.Expressions, content.Expressions);
    EXPECT_EQ(VariablesFile::Write(read), bytes);
}
