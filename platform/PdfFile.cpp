#include "platform/PdfFile.h"

#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PdfFile {
namespace {

// Where the printer writes the pages: a file in memory, which Qt opens by
// its name under /proc; without /proc, a temporary file removed with this
// object. Nothing of a print that failed is left on any disk.
class PageBuffer
{
public:
    PageBuffer()
    {
        fd_ = ::memfd_create("nolix-pdf", MFD_CLOEXEC);
        if (fd_ >= 0) {
            path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
            if (::access(QFile::encodeName(path_).constData(), W_OK) == 0)
                return;
            ::close(fd_);
            fd_ = -1;
        }
        if (temporary_.open()) {
            path_ = temporary_.fileName();
            fd_ = temporary_.handle();
        } else {
            path_.clear();
            error_ = temporary_.errorString();
        }
    }
    ~PageBuffer()
    {
        if (fd_ >= 0 && !temporary_.isOpen())
            ::close(fd_);
    }
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const QString &Path() const { return path_; }
    const QString &Error() const { return error_; }

    // Qt does not tell why its writes stopped; one byte more at the end is
    // refused for the same reason (a size limit, no room left).
    QString WhyCut() const
    {
        struct stat info;
        const off_t end = ::fstat(fd_, &info) == 0 ? info.st_size : 0;
        const char byte = 0;
        if (::pwrite(fd_, &byte, 1, end) < 0)
            return SafeFile::errorText(errno);
        return SafeFile::errorText(EIO);
    }

private:
    int fd_ = -1;
    QString path_;
    QString error_;
    QTemporaryFile temporary_;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Reads the parts of a PDF file's tail without ever reading past its end.
class Reader
{
public:
    Reader(QByteArrayView bytes, qsizetype at) : bytes_(bytes), at_(at) {}

    qsizetype At() const { return at_; }
    bool Take(QByteArrayView text)
    {
        if (at_ < 0 || at_ > bytes_.size() || !bytes_.sliced(at_).startsWith(text))
            return false;
        at_ += text.size();
        return true;
    }
    void Skip(qsizetype count) { at_ += count; }
    bool Blanks()
    {
        const qsizetype start = at_;
        while (at_ < bytes_.size() && IsBlank(bytes_[at_]))
            ++at_;
        return at_ > start;
    }
    // A whole number of at most 18 digits.
    bool Number(qint64 &value)
    {
        value = 0;
        qsizetype digits = 0;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9' && digits < 18) {
            value = value * 10 + (bytes_[at_] - '0');
            ++at_;
            ++digits;
        }
        return digits > 0;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_;
};

// The length of the line end that closes the bytes, or 0.
qsizetype LineEndAtEnd(QByteArrayView bytes)
{
    if (bytes.endsWith("\r\n"))
        return 2;
    return bytes.endsWith('\n') || bytes.endsWith('\r') ? 1 : 0;
}

// The cross-reference table at `offset`, before `tableEnd`: entries of 20
// bytes, and every object in use found before the table, at its offset, as
// "<number> <generation> obj".
bool TableHolds(QByteArrayView bytes, qsizetype offset, qsizetype tableEnd)
{
    Reader table(bytes, offset);
    if (!table.Take("xref") || !table.Blanks())
        return false;
    qint64 first = 0, count = 0;
    while (!table.Take("trailer")) {
        if (!table.Number(first) || !table.Take(" ") || !table.Number(count) || !table.Blanks())
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const qsizetype entry = table.At();
            if (entry + 20 > tableEnd)
                return false;
            Reader fields(bytes, entry);
            qint64 at = 0, generation = 0;
            if (!fields.Number(at) || fields.At() != entry + 10 || !fields.Take(" ") || !fields.Number(generation)
                || fields.At() != entry + 16 || !fields.Take(" "))
                return false;
            const char kind = bytes[entry + 17];
            if (kind == 'n') {
                const QByteArray object =
                    QByteArray::number(first + i) + ' ' + QByteArray::number(generation) + " obj";
                if (at >= offset || !bytes.sliced(at).startsWith(object))
                    return false;
            } else if (kind != 'f') {
                return false;
            }
            if (!IsBlank(bytes[entry + 18]) || !IsBlank(bytes[entry + 19]))
                return false;
            table.Skip(20);
        }
    }
    return table.At() <= tableEnd;
}

} // namespace

bool IsWhole(const QByteArray &content)
{
    const QByteArrayView bytes(content);
    if (!bytes.startsWith("%PDF-"))
        return false;
    const qsizetype lineEnd = LineEndAtEnd(bytes);
    const QByteArrayView body = bytes.chopped(lineEnd);
    if (lineEnd == 0 || !body.endsWith("%%EOF"))
        return false;
    const qsizetype startxref = body.lastIndexOf(QByteArrayView("startxref"));
    if (startxref < 0)
        return false;
    Reader tail(bytes, startxref);
    qint64 offset = 0;
    if (!tail.Take("startxref") || !tail.Blanks() || !tail.Number(offset))
        return false;
    tail.Blanks();
    if (!tail.Take("%%EOF") || tail.At() != body.size())
        return false;
    return offset < startxref && TableHolds(bytes, qsizetype(offset), startxref);
}

bool Print(const QString &fileName, const QPrinter &layout, const std::function<void(QPrinter &)> &print,
           QString *error)
{
    // The pages in memory count against the file-size limit too.
    SafeFile::keepRunningPastSizeLimit();
    PageBuffer pages;
    if (!pages.IsOpen()) {
        if (error)
            *error = pages.Error();
        return false;
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layout.pageLayout());
        printer.setCopyCount(layout.copyCount());
        printer.setOutputFileName(pages.Path());
        print(printer);
    }
    QByteArray bytes;
    if (!SafeFile::read(pages.Path(), bytes, ReadLimits::PrintedPages, error))
        return false;
    if (!IsWhole(bytes)) {
        if (error)
            *error = pages.WhyCut();
        return false;
    }
    return SafeFile::write(fileName, bytes, error);
}

} // namespace PdfFile
