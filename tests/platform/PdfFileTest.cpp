// PDF files printed without a printer: only a whole file replaces the old
// one, whether the disk fills while the pages are made or while they are
// written, and the reason is given.

#include "platform/PdfFile.h"
#include "common/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

// Two pages of text, as the tape prints them.
void TwoPages(QPrinter &printer)
{
    // Inside this void helper an ASSERT failure only returns from the helper, so the caller still
    // goes on to Print's result.
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(200, 200, QStringLiteral("1+1 = 2"));
    // newPage between the two drawText calls makes two pages.
    printer.newPage();
    painter.drawText(200, 200, QStringLiteral("2*3 = 6"));
    painter.end();
}

class PdfFileTest : public ::testing::Test
{
protected:
    // Every test starts with tape.pdf holding 40 KiB of 'o', so a partly replaced target shows up
    // as changed bytes.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Old = QByteArray(40 * 1024, 'o');
        QFile f(Target());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Old);
    }

    QString Target() const { return Dir.filePath(QStringLiteral("tape.pdf")); }

    QByteArray Read(const QString &path) const
    {
        QFile f(path);
        // An unopenable file reads as "<missing>", so a vanished target compares unequal to Old
        // instead of looking like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The old file as it was, and nothing beside it.
    void ExpectOldFileAlone() const
    {
        EXPECT_EQ(Read(Target()), Old);
        // Hidden and System are included, so a temporary file left beside the target is seen even
        // if its name starts with a dot.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("tape.pdf")});
    }

    // A whole file as the printer makes it.
    QByteArray WholePdf() const
    {
        // Printed under another name in the same directory and removed afterwards, so the tests
        // get a reference file and tape.pdf is left alone.
        const QString path = Dir.filePath(QStringLiteral("whole.pdf"));
        EXPECT_TRUE(PdfFile::Print(path, QPrinter(), TwoPages));
        QByteArray bytes = Read(path);
        QFile::remove(path);
        return bytes;
    }

    QTemporaryDir Dir;
    QByteArray Old;
};

} // namespace

TEST_F(PdfFileTest, AWholeFileReplacesTheOldOneAndNothingIsLeftBeside)
{
    QString error;
    ASSERT_TRUE(PdfFile::Print(Target(), QPrinter(), TwoPages, &error)) << error.toStdString();
    const QByteArray pdf = Read(Target());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(PdfFile::IsWhole(pdf));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("tape.pdf")});
}

TEST_F(PdfFileTest, ACutOrAGapAnywhereIsFound)
{
    const QByteArray whole = WholePdf();
    ASSERT_TRUE(PdfFile::IsWhole(whole));
    const qsizetype size = whole.size();
    // The +1 skips the newline, so table is the offset of the "xref" line itself.
    const qsizetype table = whole.lastIndexOf("\nxref") + 1;
    const qsizetype eof = whole.lastIndexOf("%%EOF");
    // A table entry's in-use form ends in " 00000 n" after a 10-digit offset, so 10 bytes back is
    // the start of the first object's offset field.
    const qsizetype firstObject = whole.indexOf(" 00000 n", table) - 10;
    ASSERT_GT(table, 0);
    ASSERT_GT(firstObject, table);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool whole;
    };
    // Replacing that offset with 0000000009 keeps the file's length but points the table at the
    // wrong byte. The last case shows that CR LF may take the place of the final LF.
    const Case cases[] = {
        {"nothing", QByteArray(), false},
        {"the header alone", whole.left(9), false},
        {"half", whole.left(size / 2), false},
        {"without the table", whole.left(table), false},
        {"without the trailer", whole.left(eof), false},
        {"without the last line end", whole.left(size - 1), false},
        {"a gap among the objects", whole.left(size / 3) + whole.mid(size / 3 + 100), false},
        {"a gap in the table", whole.left(table + 30) + whole.mid(table + 50), false},
        {"an object not where the table says", QByteArray(whole).replace(firstObject, 10, "0000000009"), false},
        {"no PDF at all", QByteArray("text\n%%EOF\n"), false},
        {"a CR LF after the trailer", whole.left(size - 1) + "\r\n", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PdfFile::IsWhole(c.bytes), c.whole) << c.name;
}

TEST_F(PdfFileTest, ADiskFullWhileThePagesAreMadeKeepsTheOldFileAndSaysWhy)
{
    const qsizetype size = WholePdf().size();
    ASSERT_GT(size, 1000);
    // Each limit is smaller than a whole file, from no room at all to one byte short.
    for (const rlim_t limit : {rlim_t(0), rlim_t(size / 2), rlim_t(size - 1)}) {
        ExpectInChild([&] {
            // As in a process that has saved nothing yet: the print alone
            // must keep the limit from ending it.
            std::signal(SIGXFSZ, SIG_DFL);
            bool printed = true;
            QString error;
            UnderFileSizeLimit(limit, [&] { printed = PdfFile::Print(Target(), QPrinter(), TwoPages, &error); });
            EXPECT_FALSE(printed) << "limit " << limit;
            // The reason given is the one for a file too large, EFBIG.
            EXPECT_EQ(error, ReasonText(EFBIG)) << "limit " << limit;
            ExpectOldFileAlone();
        });
    }
    // With room for the file the same child writes it.
    ExpectInChild([&] {
        bool printed = false;
        // A limit of exactly the file's size is enough, so the failures above come from lack of
        // room alone.
        UnderFileSizeLimit(rlim_t(size), [&] { printed = PdfFile::Print(Target(), QPrinter(), TwoPages); });
        EXPECT_TRUE(printed);
        EXPECT_TRUE(PdfFile::IsWhole(Read(Target())));
    });
}

TEST_F(PdfFileTest, ADiskFullWhileTheFileIsWrittenOrAFailingDrawingKeepsTheOldFile)
{
    {
        // The old file is checked only after this scope ends.
        FullDisk full;
        QString error;
        EXPECT_FALSE(PdfFile::Print(Target(), QPrinter(), TwoPages, &error));
        EXPECT_EQ(error, ReasonText(ENOSPC));
    }
    ExpectOldFileAlone();

    // Both pages are drawn before the throw. The exception comes out of Print unchanged, and the
    // old file must still be the only one.
    const auto failing = [](QPrinter &printer) {
        TwoPages(printer);
        throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(PdfFile::Print(Target(), QPrinter(), failing), std::runtime_error);
    ExpectOldFileAlone();

    QString error;
    // The directory does not exist, so Print fails with the ENOENT reason and tape.pdf is
    // untouched.
    EXPECT_FALSE(PdfFile::Print(Dir.filePath(QStringLiteral("missing/tape.pdf")), QPrinter(), TwoPages, &error));
    EXPECT_EQ(error, ReasonText(ENOENT));
    ExpectOldFileAlone();
}
