/*
 * Tests TGraphMemIniFile, an in-memory copy of a settings file that is read when the object is
 * built and written back by Flush or by the destructor. Section and key names match in any letter
 * case, and the first of two equal names wins. A rewrite normalises the whole file: CRLF line
 * ends, header blanks trimmed, comments and lines before the first section dropped, and an empty
 * line after each section. MessageDlgScript answers and records the error boxes. These show that a
 * file which could not be read is never overwritten, each failure is shown once, and the
 * destructor reports an error in a box instead of throwing. The fixture gives every test a new
 * temporary directory.
 */
#include "graph/GraphMemIniFile.h"
#include "platform/MessageDlg.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"
#include "QtPrinters.h"
#include "common/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

class GraphMemIniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("plot.ini")) const { return dir.filePath(name); }

    // An ASSERT inside a helper only returns from the helper; the calling test goes on.
    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("plot.ini"))
    {
        ASSERT_TRUE(SafeFile::write(path(name), bytes));
    }

    QByteArray readFile(const QString &name = QStringLiteral("plot.ini")) const
    {
        QByteArray bytes;
        SafeFile::read(path(name), bytes, AnyTestFileSize);
        return bytes;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(GraphMemIniFileTest, FirstSectionOfANameWinsAndTheFileIsNormalised)
{
    // A CRLF, a lone LF and a lone CR each end a line. "[A]" and "[a]" stay two sections, but a
    // lookup of "a" finds the first.
    writeFile("[A]\r\nx=1\n;comment\r\n\r[a]\nx=2");
    {
        TGraphMemIniFile ini(path());
        EXPECT_EQ(ini.GetText("a", "X", "none"), "1");
        QStringList sections;
        ini.ListSections(sections);
        EXPECT_EQ(sections, (QStringList{"A", "a"}));
    }
    // The destructor rewrote the file even though nothing was changed: the comment is gone, and
    // every line now ends in CRLF.
    EXPECT_EQ(readFile(), QByteArray("[A]\r\nx=1\r\n\r\n[a]\r\nx=2\r\n\r\n"));
}

// Headers as the calculator's settings take them: a hand edit's blanks and
// comments around a header leave its section where it is, and a write goes
// into it rather than into a second section of the name.
TEST_F(GraphMemIniFileTest, AHeaderWithBlanksOrACommentIsTheSectionItNames)
{
    // A comment after a header, blanks around the name and a trailing tab are all stripped from
    // the header.
    writeFile("[A] ; first\r\nx=1\r\n  [ B ]  \r\ny=2\r\n[C]\t\r\nz=3\r\n");
    {
        TGraphMemIniFile ini(path());
        QStringList sections;
        ini.ListSections(sections);
        EXPECT_EQ(sections, (QStringList{"A", "B", "C"}));
        EXPECT_EQ(ini.GetText("A", "x", "none"), "1");
        EXPECT_EQ(ini.GetText("b", "y", "none"), "2");
        ini.PutText("A", "x", "4");
        ini.PutText("B", "w", "5");
    }
    // The headers are written bare, x is replaced where it stood, and the new key w is appended at
    // the end of B.
    EXPECT_EQ(readFile(), QByteArray("[A]\r\nx=4\r\n\r\n[B]\r\ny=2\r\nw=5\r\n\r\n[C]\r\nz=3\r\n\r\n"));
}

TEST_F(GraphMemIniFileTest, LinesBeforeTheFirstSectionAndCommentsAreDropped)
{
    // A key line before any header belongs to no section, and a line starting with ";" is a
    // comment.
    writeFile("orphan=1\n; note\n[S]\n  key = spaced value \n;x=2\nno equals sign\n");
    TGraphMemIniFile ini(path());
    EXPECT_EQ(ini.GetText("S", "orphan", "d"), "d");
    // Blanks around the key and the value are kept, so only the exact spaced key finds the line.
    EXPECT_EQ(ini.GetText("S", "  key ", "d"), " spaced value "); // untrimmed
    EXPECT_EQ(ini.GetText("S", "key", "d"), "d");
    EXPECT_EQ(ini.GetText("S", "x", "d"), "d");
    EXPECT_EQ(ini.GetText("S", "no equals sign", "d"), "d"); // lines without "=" match no key
    QStringList keys;
    ini.ListKeys("s", keys);
    // A line without "=" is listed with an empty key.
    EXPECT_EQ(keys, (QStringList{"  key ", ""}));
    QStringList lines;
    ini.GetSectionLines("S", lines);
    // GetSectionLines returns every line of the section except comments, including a line without
    // "=".
    EXPECT_EQ(lines, (QStringList{"  key = spaced value ", "no equals sign"}));
}

TEST_F(GraphMemIniFileTest, PutTextReplacesOrAppends)
{
    TGraphMemIniFile ini(path());
    ini.PutText("Plot", "Color", "1");
    ini.PutText("Plot", "Size", "2");
    // Only the first "=" splits the line, so the value may itself contain "=". The replaced line
    // takes the key spelling of this call.
    ini.PutText("plot", "COLOR", "a=b"); // other case: the line is replaced in place
    QStringList lines;
    ini.GetSectionLines("PLOT", lines);
    EXPECT_EQ(lines, (QStringList{"COLOR=a=b", "Size=2"}));
    EXPECT_EQ(ini.GetText("Plot", "color", ""), "a=b");
    ini.DropKey("Plot", "size");
    ini.GetSectionLines("Plot", lines);
    EXPECT_EQ(lines, (QStringList{"COLOR=a=b"}));
    // DropSection ignores letter case too, and afterwards the section has no keys left to list.
    ini.DropSection("PLOT");
    QStringList sections;
    ini.ListSections(sections);
    EXPECT_TRUE(sections.isEmpty());
    ini.ListKeys("Plot", lines);
    EXPECT_TRUE(lines.isEmpty());
}

// A line's key is its text before the first "=", matched whole and in any
// letter case; of two lines with one key the first is read and replaced.
TEST_F(GraphMemIniFileTest, KeysMatchTheWholeTextBeforeTheFirstEqualsSign)
{
    writeFile("[S]\r\nPlot_XAxis_Color=1\r\nplot_x=2\r\nPLOT_X=3\r\na=b=c\r\n\xC4=umlaut\r\n=empty key\r\n"
              "k==\r\nnoequals\r\nPlot_X_=4\r\n");
    TGraphMemIniFile ini(path());
    const struct
    {
        QString Key;
        QString Value;
    } cases[] = {
        {"PLOT_X", "2"},       {"Plot_XAxis_Color", "1"}, {"Plot_XAxis", "none"},  {"Plot_X_", "4"},
        {"Plot_", "none"},     {"a", "b=c"},              {"a=b", "none"},         {"A=B=C", "none"},
        {QString::fromUtf8("\xC3\xA4"), "umlaut"},     {"", "empty key"},       {"k", "="},
        {"k=", "none"},        {"noequals", "none"},      {"plot_x=2", "none"},
    };
    // A prefix, a longer name, or text past the first "=" never matches. "k==" therefore has the
    // key k and the value "=".
    for (const auto &c : cases)
        EXPECT_EQ(ini.GetText("s", c.Key, "none"), c.Value) << c.Key.toStdString();
    // Of the two lines with the key plot_x, the first is replaced and takes the new spelling; the
    // second, PLOT_X=3, stays. DropKey removes the line a=b=c.
    ini.PutText("S", "Plot_x", "5");
    ini.DropKey("S", "A");
    QStringList lines;
    ini.GetSectionLines("S", lines);
    EXPECT_EQ(lines, (QStringList{"Plot_XAxis_Color=1", "Plot_x=5", "PLOT_X=3", QString::fromUtf8("\xC3\x84=umlaut"),
                                  "=empty key", "k==", "noequals", "Plot_X_=4"}));
}

TEST_F(GraphMemIniFileTest, LineBreaksCannotInjectLinesOrSections)
{
    {
        TGraphMemIniFile ini(path());
        // CR, LF and CRLF in a value each become a single space, so the value stays on one line
        // and adds no header.
        ini.PutText("S", "k", "one\r\n[Evil]\nx=1\rend");
    }
    TGraphMemIniFile again(path());
    EXPECT_EQ(again.GetText("S", "k", ""), "one [Evil] x=1 end");
    QStringList sections;
    again.ListSections(sections);
    EXPECT_EQ(sections, QStringList{"S"});
}

TEST_F(GraphMemIniFileTest, TypedValues)
{
    TGraphMemIniFile ini(path());
    struct IntCase
    {
        const char *text;
        int32_t expected;
    } ints[] = {{"0x1F", 31}, {"0X10", 16}, {"$FF", 255}, {"-12", -12}, {"1F", 7}, {"", 7}, {"0x", 7}, {"99999999999", 7}};
    for (const IntCase &c : ints) {
        ini.PutText("N", "v", c.text);
        EXPECT_EQ(ini.GetInt("N", "v", 7), c.expected) << c.text;
    }
    EXPECT_EQ(ini.GetInt("N", "missing", -3), -3);

    ini.PutInt("N", "i", -42);
    EXPECT_EQ(ini.GetText("N", "i", ""), "-42");
    ini.PutFlag("N", "f", true);
    EXPECT_EQ(ini.GetText("N", "f", ""), "1");
    EXPECT_TRUE(ini.GetFlag("N", "f", false));
    // Any nonzero integer reads as true. Text that is not an integer gives the default, whichever
    // it is.
    ini.PutText("N", "f", "5");
    EXPECT_TRUE(ini.GetFlag("N", "f", false));
    ini.PutText("N", "f", "yes");
    EXPECT_FALSE(ini.GetFlag("N", "f", false));
    EXPECT_TRUE(ini.GetFlag("N", "f", true));

    // A real is written in its shortest form that reads back exactly, with an upper-case "E" for
    // the exponent.
    ini.PutReal("N", "r", 0.1);
    EXPECT_EQ(ini.GetText("N", "r", ""), "0.1");
    EXPECT_EQ(ini.GetReal("N", "r", 0), 0.1);
    ini.PutReal("N", "r", -2.5e-20);
    EXPECT_EQ(ini.GetText("N", "r", ""), "-2.5E-20");
    EXPECT_EQ(ini.GetReal("N", "r", 0), -2.5e-20);
    // A decimal comma is not accepted, so the default 9 comes back.
    ini.PutText("N", "r", "1,5");
    EXPECT_EQ(ini.GetReal("N", "r", 9), 9);

    const QDateTime when(QDate(2026, 12, 14), QTime(10, 30, 5));
    // A date-time reads back exact to the second; PutDate and PutTime store only their part.
    ini.PutDateTime("N", "dt", when);
    EXPECT_EQ(ini.GetDateTime("N", "dt", QDateTime()), when);
    ini.PutDate("N", "d", when);
    EXPECT_EQ(ini.GetDate("N", "d", QDateTime()).date(), when.date());
    ini.PutTime("N", "t", when);
    EXPECT_EQ(ini.GetTime("N", "t", QDateTime()).time(), when.time());
    // Text that cannot be parsed yields the whole default, not just its date.
    ini.PutText("N", "d", "not a date");
    EXPECT_EQ(ini.GetDate("N", "d", when), when);
}

TEST_F(GraphMemIniFileTest, MissingFileIsCreatedOnFree)
{
    {
        TGraphMemIniFile ini(path("new.ini"));
        QStringList sections;
        ini.ListSections(sections);
        EXPECT_TRUE(sections.isEmpty());
    }
    // A missing file is no error: the destructor creates it.
    ASSERT_TRUE(QFile::exists(path("new.ini")));
    // With no sections the file holds zero bytes, not even an empty line.
    EXPECT_TRUE(readFile("new.ini").isEmpty());
}

TEST_F(GraphMemIniFileTest, WindowsTextRoundTrips)
{
    // A file that is not UTF-8 is read as Windows text.
    writeFile("[S\xe9]\r\nname=caf\xe9 \x80\r\n");
    {
        TGraphMemIniFile ini(path());
        EXPECT_EQ(ini.GetText(QString::fromUtf8("SÉ"), "name", ""), QString::fromUtf8("café €"));
    }
    // It is written back in the same bytes, plus the empty line after the section.
    EXPECT_EQ(readFile(), QByteArray("[S\xe9]\r\nname=caf\xe9 \x80\r\n\r\n"));
}

TEST_F(GraphMemIniFileTest, FailedWriteKeepsTheOldFileAndIsReported)
{
    // Every error box is answered OK and noted, so the test can count them.
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    const QString blocked = dir.filePath("sub/plot.ini"); // folder does not exist
    {
        TGraphMemIniFile ini(blocked);
        ini.PutText("S", "k", "v");
        // Flush throws when the file cannot be created and shows nothing itself; the only box
        // comes from the destructor.
        EXPECT_THROW(ini.Flush(), EGraphIniFileError);
    } // the destructor shows the error box and does not throw
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].type, mtError);
    // The message names the path and, on the next line, the system's reason: ENOENT, because the
    // folder is missing.
    EXPECT_EQ(boxes.texts()[0], "Cannot create file " + blocked + u'\n' + ReasonText(ENOENT) + u'.')
        << boxes.texts()[0].toStdString();

    writeFile("[Old]\r\nk=1\r\n");
    // With only read and search rights on the folder, no file can be created in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const qsizetype shown = boxes.asked().size();
    {
        TGraphMemIniFile ini(path());
        ini.PutText("New", "k", "2");
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (boxes.asked().size() > shown) { // the folder was really read-only (not so for root)
        // The failed rewrite left the old contents in place.
        EXPECT_EQ(readFile(), QByteArray("[Old]\r\nk=1\r\n"));
    }
    {
        // An empty file name cannot be written either.
        TGraphMemIniFile unnamed{QString()};
        EXPECT_THROW(unnamed.Flush(), EGraphIniFileError);
    }
}

TEST_F(GraphMemIniFileTest, AFileThatCannotBeReadIsNeverWrittenAndToldOnce)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    const QByteArray old("[Plot]\r\nkeep=1\r\n; a comment a rewrite would drop\r\n");
    writeFile(old);
    {
        UnreadableDisk failing;
        TGraphMemIniFile first(path());
        TGraphMemIniFile second(path()); // as both plot windows at start-up
        // An unreadable file yields the defaults for every key.
        EXPECT_EQ(first.GetText("Plot", "keep", "default"), "default");
        first.PutText("Plot", "k", "3");
        second.PutText("Plot", "k", "4");
    }
    // Neither object wrote back, so the comment a rewrite would drop is still there.
    EXPECT_EQ(readFile(), old);
    // Two objects on the same unreadable path show a single box between them.
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].type, mtError);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Cannot read file " + path() + ". "))
        << boxes.texts()[0].toStdString();

    // Once the file reads again it is kept up as before.
    {
        TGraphMemIniFile ini(path());
        ini.PutText("Plot", "k", "5");
    }
    // Once the file reads again, the rewrite appends k and drops the comment as usual.
    EXPECT_EQ(readFile(), QByteArray("[Plot]\r\nkeep=1\r\nk=5\r\n\r\n"));

    // A new failure is told again, here by the first Flush; the destructor
    // says nothing more.
    {
        UnreadableDisk failing;
        TGraphMemIniFile ini(path());
        ini.PutText("Plot", "k", "6");
        // The failure is reported by throwing. The second Flush and the destructor stay silent, so
        // no box is added to the earlier one.
        EXPECT_THROW(ini.Flush(), EGraphIniFileError);
        EXPECT_NO_THROW(ini.Flush());
    }
    EXPECT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(readFile(), QByteArray("[Plot]\r\nkeep=1\r\nk=5\r\n\r\n"));
}

// A device or a folder named as a settings file is refused with the read
// error, told once, and never replaced by a file.
TEST_F(GraphMemIniFileTest, ADeviceOrAFolderIsNeitherReadNorWritten)
{
    // A directory that carries a settings file's name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    const struct
    {
        QString name;
        const char *why;
    } cases[] = {{QStringLiteral("/dev/zero"), "Not a regular file"}, {path(QStringLiteral("folder.ini")), "Is a directory"}};
    for (const auto &c : cases) {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        {
            TGraphMemIniFile ini(c.name);
            EXPECT_EQ(ini.GetText("Plot", "k", "default"), "default");
            ini.PutText("Plot", "k", "1");
        }
        {
            TGraphMemIniFile again(c.name);
        }
        // Two objects on each name show one box between them, with the path and the system's
        // reason.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Cannot read file ") + c.name + QStringLiteral(". ") +
                                             QLatin1String(c.why) + QLatin1Char('.')});
    }
    // Neither name was replaced by a file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/zero")).isFile());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.ini"))).isDir());
}

TEST_F(GraphMemIniFileTest, AByteOrderMarkIsSkippedAndForeignTextIsKept)
{
    // The three bytes before the header are a UTF-8 byte order mark, and they are skipped on
    // reading.
    writeFile("\xEF\xBB\xBF[Plot]\r\nTitle=\xCE\xA9 plot\r\n");
    {
        TGraphMemIniFile ini(path());
        EXPECT_EQ(ini.GetText("Plot", "Title", ""), QStringLiteral("Ω plot"));
        ini.PutText("Plot", "Legend", QStringLiteral("café"));
    }
    // The file is rewritten in UTF-8, without the mark.
    EXPECT_EQ(readFile(), QStringLiteral("[Plot]\r\nTitle=Ω plot\r\nLegend=café\r\n\r\n").toUtf8());
}
