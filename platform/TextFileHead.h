#pragma once

// TextFileHead: the first lines of a text file, read without reading the
// rest: a preview whose memory stays bounded however large the file is.

#include <QString>
#include <QStringList>

namespace TextFileHead {

struct Head
{
    // Whole lines only, decoded as a whole text file is (Text::fromFile),
    // without their line ends.
    QStringList lines;
    // The file goes on after them.
    bool more = false;
    // Bytes taken from the file.
    qint64 bytesRead = 0;
};

struct Limits
{
    qsizetype lines = 0;   // lines at most
    qint64 bytes = 0;      // bytes of all the lines together at most
    qint64 lineBytes = 0;  // bytes of one line at most
};

// Reads the first lines of the file (CR LF, LF or CR ends one) within
// `limits`; a line that would pass a limit is not taken, nor anything after
// it. False with `error` set when the file cannot be opened or read, or is
// no regular file (SafeFile::openForReading).
bool read(const QString &path, const Limits &limits, Head &head, QString *error = nullptr);

} // namespace TextFileHead
