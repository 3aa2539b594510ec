#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// QSaveFile is not used: its commit() renames the temporary file over the old
// one even when the buffered bytes it flushes then fail to reach the disk.

namespace SafeFile {

SystemCalls &systemCalls()
{
    static SystemCalls calls{::read, ::write, ::fsync, ::close};
    return calls;
}

namespace {

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool fail(QString *error, int code)
{
    if (error)
        *error = errorText(code);
    return false;
}

// The file a write replaces: the end of a chain of symbolic links.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char *data, qsizetype size, int &code)
{
    SystemCalls &calls = systemCalls();
    while (size > 0) {
        const size_t chunk = size_t(std::min<qsizetype>(size, qsizetype(1) << 30));
        const ssize_t n = calls.write(fd, data, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            code = errno;
            return false;
        }
        if (n == 0) { // nothing taken and no reason given: no room
            code = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A file system without sync support has lost nothing by it.
bool synced(int fd, int &code)
{
    if (systemCalls().fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
    code = errno;
    return false;
}

// After the rename, so the new name survives a power failure too. Nothing is
// lost when this fails: the file is already in place.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool write(const QString &path, const QByteArray &content, QString *error)
{
    if (path.isEmpty())
        return fail(error, ENOENT);
    const QString target = finalTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // A file the user made read-only is not replaced behind their back.
    if (exists && S_ISREG(old.st_mode) && ::access(targetName.constData(), W_OK) != 0)
        return fail(error, errno);
    const QString folder = QFileInfo(target).absolutePath();
    QByteArray temporary =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(QFileInfo(target).fileName())));

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, errno);
    int code = 0;
    bool ok = true;
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) != 0) {
        code = errno;
        ok = false;
    }
    ok = ok && writeAll(fd, content.constData(), content.size(), code) && synced(fd, code);
    if (systemCalls().close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), targetName.constData()) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(error, code);
    }
    syncFolder(QFile::encodeName(folder));
    return true;
}

bool read(const QString &path, QByteArray &content, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, errno);
    SystemCalls &calls = systemCalls();
    struct stat info;
    QByteArray bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(qsizetype(info.st_size));
    constexpr qsizetype Chunk = 64 * 1024;
    int code = 0;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + Chunk);
        const ssize_t n = calls.read(fd, bytes.data() + at, size_t(Chunk));
        if (n < 0) {
            bytes.resize(at);
            if (errno == EINTR)
                continue;
            code = errno;
            break;
        }
        bytes.resize(at + n);
        if (n == 0)
            break;
    }
    calls.close(fd);
    if (code != 0)
        return fail(error, code);
    content = std::move(bytes);
    return true;
}

} // namespace SafeFile
