#include "platform/TextFileHead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr qint64 MB = 1024 * 1024;

class TextFileHeadTest : public ::testing::Test
{
protected:
    QString Write(const QByteArray &content, qint64 size = -1)
    {
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // The rest of a large file stays sparse: NULs, no line end.
        if (size > content.size()) {
            EXPECT_TRUE(file.resize(size));
        }
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(TextFileHeadTest, TakesWholeLinesUntilALimitAndTellsWhetherMoreFollows)
{
    const QByteArray longLine(70000, 'x');
    struct Case
    {
        QByteArray content;
        TextFileHead::Limits limits;
        QStringList lines;
        bool more;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", {10, MB, MB}, {"a", "b", "c", "d"}, false},
        {"a\r\n\r\nb\r\n", {10, MB, MB}, {"a", "", "b"}, false},
        {"", {10, MB, MB}, {}, false},
        {"\xB2\xE9\r\n", {10, MB, MB}, {QStringLiteral("²é")}, false},
        // The lines run out exactly at the limit; a CR LF's LF is not more.
        {"1\r\n2\r\n", {2, MB, MB}, {"1", "2"}, false},
        {"1\r\n2\r\n3", {2, MB, MB}, {"1", "2"}, true},
        {"1\n2\n\n", {2, MB, MB}, {"1", "2"}, true},
        // A line that would pass the bytes or the line limit is not cut.
        {"123\r\n456\r\n789\r\n", {10, 7, MB}, {"123", "456"}, true},
        {"12\r\n" + longLine + "\r\n34", {10, MB, 65536}, {"12"}, true},
        {longLine, {10, MB, 65536}, {}, true},
        // A CR LF split between two reads of the file is one line end.
        {QByteArray(65535, 'y') + "\r\nz", {10, MB, MB}, {QString(65535, QLatin1Char('y')), "z"}, false},
    };
    for (const Case &c : cases) {
        TextFileHead::Head head;
        ASSERT_TRUE(TextFileHead::read(Write(c.content), c.limits, head)) << c.content.left(20).constData();
        EXPECT_EQ(head.lines, c.lines) << c.content.left(20).constData();
        EXPECT_EQ(head.more, c.more) << c.content.left(20).constData();
    }
}

TEST_F(TextFileHeadTest, AHugeFileIsReadOnlyAsFarAsTheLimitsGo)
{
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += QByteArray::number(i) + ' ' + QByteArray::number(2 * i) + "\r\n";
    const QString path = Write(lines, 100 * MB);
    TextFileHead::Head head;
    ASSERT_TRUE(TextFileHead::read(path, {1000, 2 * MB, 65536}, head));
    ASSERT_EQ(head.lines.size(), 1000);
    EXPECT_EQ(head.lines.back(), QStringLiteral("999 1998"));
    EXPECT_TRUE(head.more);
    // A read or two of the 100 MB.
    EXPECT_LE(head.bytesRead, 2 * 65536);

    // The sparse rest alone is one endless line: nothing is taken.
    const QString tail = Write(QByteArray(), 100 * MB);
    ASSERT_TRUE(TextFileHead::read(tail, {1000, 2 * MB, 65536}, head));
    EXPECT_TRUE(head.lines.isEmpty());
    EXPECT_TRUE(head.more);
    EXPECT_LE(head.bytesRead, 2 * 65536);
}

TEST_F(TextFileHeadTest, AFileThatCannotBeOpenedSaysWhy)
{
    TextFileHead::Head head;
    QString error;
    EXPECT_FALSE(TextFileHead::read(dir.filePath(QStringLiteral("none.txt")), {10, MB, MB}, head, &error));
    EXPECT_FALSE(error.isEmpty());
    // A pipe would keep the reader waiting for a writer, a device would give
    // bytes without end: neither is opened.
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(TextFileHead::read(path, {10, MB, MB}, head, &error)) << path.toStdString();
        EXPECT_EQ(error, QStringLiteral("Not a regular file"));
    }
}

} // namespace
