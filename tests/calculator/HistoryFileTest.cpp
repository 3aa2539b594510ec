// The history file: read forgivingly as pieces of its text, and written back
// in the encoding its entries need.

#include "calculator/HistoryFile.h"

#include <QStringList>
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
        {"entries cut at 255 characters, bytes",
         "1\r\n" + QByteArray(300, '\xE9') + "\r\n1\r\n" + QByteArray(300, '7') + "\r\n",
         {QString(255, QChar(0xE9))}, {QString(255, QLatin1Char('7'))}},
        {"entries cut at 255 characters, UTF-8", "1\r\n" + QByteArray("\xE2\x88\xAB").repeated(300) + "\r\n0\r\n",
         {integral.repeated(255)}, {}},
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
    // Counts are written as numbers, entries cut as they were read.
    const QByteArray loose = "  1 entry\nx" + QByteArray(300, '\xE9') + "\n";
    EXPECT_EQ(Lists(loose).Written(), "1\r\nx" + QByteArray(254, '\xE9') + "\r\n0\r\n");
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
