#include "platform/TextFileHead.h"

#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <QFile>

#include <unistd.h>

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

// The lines decoded together, as a whole file is: a byte-order mark skipped,
// UTF-8 when they are valid UTF-8 and not plain ASCII, else Windows-1252.
// Whole lines only, so no character is cut in two.
QStringList Decoded(const QList<QByteArray> &lines)
{
    if (lines.isEmpty())
        return {};
    QByteArray joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return Text::fromFile(joined).split(QLatin1Char('\n'));
}

} // namespace

namespace TextFileHead {

bool read(const QString &path, const Limits &limits, Head &head, QString *error)
{
    head = Head();
    const int fd = SafeFile::openForReading(path, error);
    QFile file;
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = file.errorString();
        return false;
    }
    QList<QByteArray> lines;
    QByteArray line;
    qint64 kept = 0;
    bool afterCr = false;
    // A line is complete at its end mark, or at the file's end when it has
    // characters; the mark's LF after a CR belongs to the line before.
    while (lines.size() < limits.lines) {
        const QByteArray chunk = file.read(ChunkBytes);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                if (error)
                    *error = file.errorString();
                return false;
            }
            if (!line.isEmpty())
                lines.append(line);
            head.lines = Decoded(lines);
            head.bytesRead = file.pos();
            return true;
        }
        const qsizetype n = chunk.size();
        qsizetype i = 0;
        while (i < n) {
            if (afterCr && chunk.at(i) == '\n') {
                afterCr = false;
                ++i;
                continue;
            }
            afterCr = false;
            if (lines.size() >= limits.lines) {
                head.more = true;
                break;
            }
            qsizetype end = i;
            while (end < n && chunk.at(end) != '\r' && chunk.at(end) != '\n')
                ++end;
            if (kept + (end - i) > limits.bytes || line.size() + (end - i) > limits.lineBytes) {
                head.more = true;
                break;
            }
            kept += end - i;
            line.append(chunk.constData() + i, end - i);
            i = end;
            if (end < n) {
                lines.append(line);
                line.clear();
                afterCr = chunk.at(end) == '\r';
                ++i;
            }
        }
        if (head.more)
            break;
    }
    // The lines are all taken; anything but the end of the file is more.
    if (!head.more) {
        char c = 0;
        while (file.getChar(&c)) {
            if (!(c == '\n' && afterCr)) {
                head.more = true;
                break;
            }
            afterCr = false;
        }
    }
    head.lines = Decoded(lines);
    head.bytesRead = file.pos();
    return true;
}

} // namespace TextFileHead
