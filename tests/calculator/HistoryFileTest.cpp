// The history file: read forgivingly as pieces of its text, and written back
// in the encoding its entries need.

#include "calculator/HistoryFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList EntriesOf(const HistoryFile::THistoryText &text, const TTextPieces &pieces)
{
    QStringList entries;
    for (const TTextPiece &piece : pieces)
        entries << text.Entry(piece);
    return entries;
}

// The two drop-downs' lists, filled from a file's content.
struct Lists
{
    explicit Lists(const QByteArray &content) { HistoryFile::ParseText(content).FillLists(Inputs, Results); }
    QByteArray Written() const { return HistoryFile::Compose(Inputs, Results); }

    TEntryListModel Inputs;
    TEntryListModel Results;
};

} // namespace

TEST(HistoryFileFormat, TheReaderTakesWhatTheFileHolds)
{
    const QString integral = QStringLiteral("\u222b");
    struct Case
    {
        const char *what;
        QByteArray content;
        QStringList inputs;
        QStringList results;
    };
    const std::vector<Case> cases = {
        {"a count with blanks and more on its line; entry lines may be empty",
         "  2 trailing\r\n\r\na\r\nb\r\nnope\r\nr\r\n", {QString(), QStringLiteral("a")}, {}},
        {"a file that ends early", "5\r\na\r\n", {QStringLiteral("a")}, {}},
        {"blank lines before a count", "\r\n \r\n1\r\na\r\n\r\n1\r\nr", {QStringLiteral("a")}, {QStringLiteral("r")}},
        {"LF and CR line ends", "2\nx\ry\n1\rz", {QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z")}},
        {"a negative count", "-3\r\n1\r\nr\r\n", {}, {QStringLiteral("r")}},
        {"an empty file", "", {}, {}},
        {"Windows-1252, its undefined bytes kept as their C1 controls", "1\r\n\x80\x81\xE9\x9D\r\n0\r\n",
         {QStringLiteral("\u20ac\u0081\u00e9\u009d")}, {}},
        {"UTF-8", "1\r\n\xE2\x88\xAB x\r\n1\r\n\xC3\xA9\r\n", {integral + QStringLiteral(" x")},
         {QStringLiteral("\u00e9")}},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF" "1\r\n\xC3\xA9\r\n", {QStringLiteral("\u00e9")}, {}},
        {"Windows-1252 after a byte-order mark", "\xEF\xBB\xBF" "1\r\n\xE9\r\n", {QStringLiteral("\u00e9")}, {}},
        {"long entries whole, bytes",
         "1\r\n" + QByteArray(300, '\xE9') + "\r\n1\r\n" + QByteArray(600001, '7') + "\r\n",
         {QString(300, QChar(0xE9))}, {QString(600001, QLatin1Char('7'))}},
        {"long entries whole, UTF-8", "1\r\n" + QByteArray("\xE2\x88\xAB").repeated(300) + "\r\n0\r\n",
         {integral.repeated(300)}, {}},
    };
    for (const Case &c : cases) {
        const HistoryFile::THistoryText text = HistoryFile::ParseText(c.content);
        EXPECT_EQ(EntriesOf(text, text.Inputs), c.inputs) << c.what;
        EXPECT_EQ(EntriesOf(text, text.Results), c.results) << c.what;
    }
}

TEST(HistoryFileFormat, AWindows1252FileIsWrittenBackByteForByte)
{
    const QByteArray content("2\r\n\x80x\x81\x8D\x8F\x90\x9D\xFF\r\nsin(X)\r\n1\r\n\xE9\r\n");
    EXPECT_EQ(Lists(content).Written(), content);
    // Counts are written as numbers, entries whole as they were read.
    const QByteArray loose = "  1 entry\nx" + QByteArray(300, '\xE9') + "\n";
    EXPECT_EQ(Lists(loose).Written(), "1\r\nx" + QByteArray(300, '\xE9') + "\r\n0\r\n");
    EXPECT_EQ(Lists(QByteArray()).Written(), QByteArray("0\r\n0\r\n"));
}

TEST(HistoryFileFormat, AnEntryWindows1252CannotHoldMakesTheFileUtf8)
{
    // A UTF-8 file whose characters all have a Windows-1252 byte is written
    // as Windows-1252.
    EXPECT_EQ(Lists("1\r\n\xC3\xA9\r\n0\r\n").Written(), QByteArray("1\r\n\xE9\r\n0\r\n"));
    EXPECT_EQ(Lists("1\r\n\xE2\x88\xAB\r\n0\r\n").Written(), QByteArray("1\r\n\xE2\x88\xAB\r\n0\r\n"));
    // An entry added to a list read from Windows-1252 bytes: every entry is
    // written as its characters in UTF-8.
    Lists lists("1\r\n\xE9\r\n1\r\n\x80\r\n");
    lists.Results.insertRows(0, 1);
    lists.Results.setData(lists.Results.index(0), QStringLiteral("\u222b"));
    EXPECT_EQ(lists.Written(), QByteArray("1\r\n\xC3\xA9\r\n2\r\n\xE2\x88\xAB\r\n\xE2\x82\xAC\r\n"));
    const HistoryFile::THistoryText again = HistoryFile::ParseText(lists.Written());
    EXPECT_EQ(EntriesOf(again, again.Results), (QStringList{QStringLiteral("\u222b"), QStringLiteral("\u20ac")}));
}

TEST(HistoryFileFormat, EntriesWhoseBytesLookLikeUtf8AreWrittenAsUtf8)
{
    // Read as Windows-1252 because of "\xB2" alone; once that entry has left
    // the list, the bytes of "\xC3\xA9" ("Ã©") alone would read as "é".
    Lists lists("2\r\n2*\xC3\xA9\r\nX\xB2\r\n0\r\n");
    lists.Inputs.removeRows(1, 1);
    const QByteArray written = lists.Written();
    EXPECT_EQ(written, QByteArray("1\r\n2*\xC3\x83\xC2\xA9\r\n0\r\n"));
    const HistoryFile::THistoryText again = HistoryFile::ParseText(written);
    EXPECT_EQ(EntriesOf(again, again.Inputs), (QStringList{QStringLiteral("2*\u00C3\u00A9")}));
}

// The close writes the file as it is made, the entries read from a file and
// still standing there one after another as whole runs of its bytes: what it
// writes is the lists, entry by entry, whatever breaks those runs.
TEST(HistoryFileFormat, TheWrittenFileHoldsTheListsEntryByEntry)
{
    // Runs far longer than what the writer gathers before it writes, broken
    // by a line ended by LF alone.
    const int entries = 40000;
    QByteArray content = QByteArray::number(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        content += "sin(" + QByteArray::number(i) + "*X)" + (i == entries / 2 ? "\n" : "\r\n");
    content += QByteArray::number(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        content += QByteArray::number(i) + ".5\r\n";
    Lists lists(content);
    // What a session does to them: new entries first, one calculated again
    // moves to the top, one is deleted, one changed.
    lists.Inputs.insertRows(0, 1);
    lists.Inputs.setData(lists.Inputs.index(0), QStringLiteral("2*3"));
    const QString again = lists.Inputs.Entry(1000);
    lists.Inputs.removeRows(1000, 1);
    lists.Inputs.insertRows(0, 1);
    lists.Inputs.setData(lists.Inputs.index(0), again);
    lists.Inputs.removeRows(30000, 1);
    lists.Results.setData(lists.Results.index(7), QStringLiteral("-1"));
    lists.Results.insertRows(0, 1);
    lists.Results.setData(lists.Results.index(0), QStringLiteral("6"));
    QByteArray expected;
    for (const TEntryListModel *list : {&lists.Inputs, &lists.Results}) {
        expected += QByteArray::number(list->rowCount()) + "\r\n";
        for (int row = 0; row < list->rowCount(); ++row)
            expected += list->Entry(row).toLatin1() + "\r\n";
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Nolix.HST"));
    QString error;
    HistoryFile::TLeftOut leftOut{-1, -1};
    ASSERT_TRUE(HistoryFile::Write(file, lists.Inputs, lists.Results, &error, &leftOut)) << error.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll() == expected);
    EXPECT_EQ(leftOut.Inputs, 0);
    EXPECT_EQ(leftOut.Results, 0);
    EXPECT_EQ(lists.Written(), expected);
}

// A history too long for its file keeps its newest entries, row by row of
// both lists, within the limit of what the reader takes, and reads back as
// those entries, whatever the file's encoding.
TEST(HistoryFileFormat, AHistoryTooLongForItsFileKeepsItsNewestEntries)
{
    const QString integral = QStringLiteral("\u222b");
    struct Case
    {
        const char *what;
        QByteArray content;
        QString newResult; // put first in the results, when not empty
        qint64 limit;
        int inputs;
        int results;
        QByteArray written;
    };
    const QByteArray three = "3\r\naaaa\r\nbb\r\nc\r\n3\r\n1111\r\n22\r\n3\r\n"; // 32 bytes
    const std::vector<Case> cases = {
        {"a file of the limit exactly", three, {}, 32, 3, 3, three},
        {"a byte more: the oldest row goes", three, {}, 31, 2, 2, "2\r\naaaa\r\nbb\r\n2\r\n1111\r\n22\r\n"},
        {"the newest row alone too long", three, {}, 17, 0, 0, "0\r\n0\r\n"},
        {"lists of different lengths", "3\r\nx\r\ny\r\nz\r\n1\r\nr\r\n", {}, 15, 2, 1, "2\r\nx\r\ny\r\n1\r\nr\r\n"},
        {"UTF-8 counted by its bytes", "2\r\n\xE9\xE9\r\n\xE9\xE9\r\n0\r\n", integral, 22, 1, 1,
         "1\r\n\xC3\xA9\xC3\xA9\r\n1\r\n\xE2\x88\xAB\r\n"},
        // Read as Windows-1252 because of the oldest entry's "\xB2" alone:
        // without it the bytes of "Ã©" would read as "é".
        {"what is kept would read as UTF-8", "2\r\n2*\xC3\xA9\r\nX\xB2\r\n0\r\n", {}, 15, 1, 0,
         "1\r\n2*\xC3\x83\xC2\xA9\r\n0\r\n"},
    };
    for (const Case &c : cases) {
        Lists lists(c.content);
        if (!c.newResult.isEmpty()) {
            lists.Results.insertRows(0, 1);
            lists.Results.setData(lists.Results.index(0), c.newResult);
        }
        HistoryFile::TLeftOut leftOut;
        const QByteArray written = HistoryFile::Compose(lists.Inputs, lists.Results, c.limit, &leftOut);
        EXPECT_EQ(written, c.written) << c.what;
        EXPECT_LE(written.size(), c.limit) << c.what;
        EXPECT_EQ(leftOut.Inputs, lists.Inputs.rowCount() - c.inputs) << c.what;
        EXPECT_EQ(leftOut.Results, lists.Results.rowCount() - c.results) << c.what;
        const HistoryFile::THistoryText again = HistoryFile::ParseText(written);
        QStringList inputs, results;
        for (int row = 0; row < c.inputs; ++row)
            inputs << lists.Inputs.Entry(row);
        for (int row = 0; row < c.results; ++row)
            results << lists.Results.Entry(row);
        EXPECT_EQ(EntriesOf(again, again.Inputs), inputs) << c.what;
        EXPECT_EQ(EntriesOf(again, again.Results), results) << c.what;
    }
    EXPECT_EQ(HistoryFile::LeftOutText(QStringLiteral("/d/Nolix.HST"), {1, 0}),
              QStringLiteral("The histories were too long for the file /d/Nolix.HST, which takes at most 32 MiB: "
                             "the oldest input was left out."));
    EXPECT_EQ(HistoryFile::LeftOutText(QStringLiteral("/d/Nolix.HST"), {2, 1}),
              QStringLiteral("The histories were too long for the file /d/Nolix.HST, which takes at most 32 MiB: "
                             "the 2 oldest inputs and the oldest result were left out."));
    EXPECT_TRUE(HistoryFile::LeftOutText(QStringLiteral("/d/Nolix.HST"), {}).isEmpty());
}

// The file is named as it is, whatever signs its folder's name holds.
TEST(HistoryFileFormat, TheLeftOutMessageNamesAFileWithPercentSignsAsItIs)
{
    const QString file = QStringLiteral("/media/%2 %3%4/Nolix.HST");
    EXPECT_EQ(HistoryFile::LeftOutText(file, {0, 3}).toStdString(),
              (QStringLiteral("The histories were too long for the file ") + file +
               QStringLiteral(", which takes at most 32 MiB: the 3 oldest results were left out."))
                  .toStdString());
}
