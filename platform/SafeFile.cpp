#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// QSaveFile is not used: its commit() renames the temporary file over the old
// one even when the buffered bytes it flushes then fail to reach the disk.

namespace SafeFile {

SystemCalls &systemCalls()
{
    static SystemCalls calls{::read, ::write, ::fsync, ::close, ::flock};
    return calls;
}

namespace {

// Does nothing: the write that met the limit fails with EFBIG all the same.
// A handler rather than SIG_IGN, which a program started from here would
// inherit.
void sizeLimitMet(int) {}

} // namespace

void keepRunningPastSizeLimit()
{
    // Looked at each time: a handler of someone else's, or an ignored
    // signal, stays.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction action {};
    action.sa_handler = sizeLimitMet;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool fail(QString *error, int code)
{
    return fail(error, errorText(code));
}

// Why a file of this kind is neither read nor replaced.
QString notARegularFile(const struct stat &info)
{
    return S_ISDIR(info.st_mode) ? errorText(EISDIR) : QStringLiteral("Not a regular file");
}

// The six characters mkostemp puts in place of "XXXXXX".
constexpr int UniqueLength = 6;

// What a save's temporary file is called: ".<name>" + TemporaryMark + six
// letters or digits. The mark says whose the file is, so the clean-up takes
// no file of the user's for a leftover (".Nolix.HST.backup" is not one).
const QString TemporaryMark = QStringLiteral(".nolix-unfinished-");

QString temporaryPrefix(const QString &name)
{
    return QLatin1Char('.') + name + TemporaryMark;
}

QByteArray temporaryPattern(const QString &folder, const QString &name)
{
    return QFile::encodeName(QDir(folder).filePath(temporaryPrefix(name) + QString(UniqueLength, QLatin1Char('X'))));
}

bool isTemporaryOf(const QString &entry, const QString &name)
{
    const QString prefix = temporaryPrefix(name);
    if (entry.size() != prefix.size() + UniqueLength || !entry.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(entry).right(UniqueLength))
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// A new temporary file beside the target, locked for as long as the save
// runs (see removeUnfinished). Between its creation and the lock another
// start may have taken it for a leftover and removed it: then it is made
// again. On a file system that keeps no locks the save goes on unlocked;
// the clean-up, which cannot take the lock there either, leaves such files.
int createLockedTemporary(QByteArray &name, const QString &folder, const QString &target, int &code)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        name = temporaryPattern(folder, target);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            code = errno;
            return -1;
        }
        while (systemCalls().flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat info;
        if (::fstat(fd, &info) != 0 || info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    code = EEXIST;
    return -1;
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

// How big the pieces of a streamed save that are written together get.
constexpr qsizetype GatheredPiece = 64 * 1024;

class FileWriter final : public Writer
{
public:
    FileWriter(int fd, qint64 limit) : FFd(fd), FLimit(limit) { FGathered.reserve(GatheredPiece); }

    bool put(QByteArrayView bytes) override
    {
        if (FCode != 0)
            return false;
        if (bytes.size() > FLimit - FWritten) {
            FCode = EFBIG;
            return false;
        }
        FWritten += bytes.size();
        if (FGathered.size() + bytes.size() <= GatheredPiece) {
            FGathered.append(bytes);
            return true;
        }
        if (!flush())
            return false;
        if (bytes.size() < GatheredPiece) {
            FGathered.append(bytes);
            return true;
        }
        return writeAll(FFd, bytes.data(), bytes.size(), FCode);
    }

    // 0 when every byte is in the file, else why not.
    int finish() { return flush() ? 0 : FCode; }

private:
    bool flush()
    {
        if (FCode == 0 && !FGathered.isEmpty() && writeAll(FFd, FGathered.constData(), FGathered.size(), FCode))
            FGathered.clear();
        return FCode == 0;
    }

    int FFd;
    qint64 FLimit;
    qint64 FWritten = 0;
    int FCode = 0;
    QByteArray FGathered;
};

// A save's steps around its content, which `content` writes to the
// temporary file's descriptor, answering 0 or why it failed.
bool save(const QString &path, const std::function<int(int fd)> &content, QString *error)
{
    keepRunningPastSizeLimit();
    if (path.isEmpty())
        return fail(error, ENOENT);
    const QString target = finalTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // Renaming over a device would put a file in its place.
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, notARegularFile(old));
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return fail(error, errno);
    const QString folder = QFileInfo(target).absolutePath();
    QByteArray temporary;
    int code = 0;
    const int fd = createLockedTemporary(temporary, folder, QFileInfo(target).fileName(), code);
    if (fd < 0)
        return fail(error, code);
    // The lock lives as long as one descriptor of the file is open: this one
    // keeps it past the close below, until the file has its name.
    const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool ok = true;
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) != 0) {
        code = errno;
        ok = false;
    }
    if (ok) {
        try {
            code = content(fd);
        } catch (...) {
            // Content made while it is written may fail to be made (no
            // memory left): the caller's handler tells it, and the save
            // leaves nothing behind all the same.
            systemCalls().close(fd);
            ::unlink(temporary.constData());
            if (lockHolder >= 0)
                ::close(lockHolder);
            throw;
        }
        ok = code == 0;
    }
    ok = ok && synced(fd, code);
    if (systemCalls().close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), targetName.constData()) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.constData());
    if (lockHolder >= 0)
        ::close(lockHolder);
    if (!ok)
        return fail(error, code);
    syncFolder(QFile::encodeName(folder));
    return true;
}

} // namespace

bool write(const QString &path, const QByteArray &content, QString *error)
{
    return save(
        path,
        [&](int fd) {
            int code = 0;
            return writeAll(fd, content.constData(), content.size(), code) ? 0 : code;
        },
        error);
}

bool write(const QString &path, const QByteArray &content, qint64 limit, QString *error)
{
    if (content.size() > limit)
        return fail(error, EFBIG);
    return write(path, content, error);
}

bool write(const QString &path, const std::function<void(Writer &)> &content, qint64 limit, QString *error)
{
    return save(
        path,
        [&](int fd) {
            FileWriter writer(fd, limit);
            content(writer);
            return writer.finish();
        },
        error);
}

namespace {

// Memory of some megabytes that is about to be filled is asked for in the
// system's 2 MiB pages where it can have them: a page that a process touches
// first costs a fault, and a history file of a million lines, 18 MB, took
// 4,400 of them, most of the start's reading on a virtual machine. The
// memory the program holds stays the same.
void inLargePages(char *data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    constexpr quintptr Large = quintptr(2) << 20;
    const quintptr from = (quintptr(data) + Large - 1) & ~(Large - 1);
    const quintptr to = (quintptr(data) + quintptr(size)) & ~(Large - 1);
    // Advice only: a system without such pages reads as before.
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

} // namespace

int openForReading(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening some devices does something.
    if (::stat(name.constData(), &info) != 0) {
        fail(error, errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(error, notARegularFile(info));
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        fail(error, errno);
        return -1;
    }
    // The name may have been given to something else meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(error, notARegularFile(info));
        ::close(fd);
        return -1;
    }
    return fd;
}

bool read(const QString &path, QByteArray &content, qint64 limit, QString *error)
{
    const int fd = openForReading(path, error);
    if (fd < 0)
        return false;
    SystemCalls &calls = systemCalls();
    struct stat info {};
    QByteArray bytes;
    const QString tooLarge = errorText(EFBIG);
    if (::fstat(fd, &info) == 0 && info.st_size > limit) {
        calls.close(fd);
        return fail(error, tooLarge);
    }
    // Room for one byte more than the size says: the read that finds the
    // end then fits too, and the whole file is not copied into a larger
    // buffer for it.
    if (info.st_size > 0) {
        bytes.reserve(qsizetype(info.st_size) + 1);
        inLargePages(bytes.data(), bytes.capacity());
    }
    constexpr qsizetype Chunk = 64 * 1024;
    int code = 0;
    // One byte past the limit tells a file that grew beyond it (or a file
    // of the kernel's, whose size says nothing) from one that ends there.
    while (bytes.size() <= limit) {
        const qsizetype at = bytes.size();
        qsizetype wanted = std::min<qsizetype>(Chunk, limit + 1 - at);
        if (bytes.capacity() > at)
            wanted = std::min(wanted, bytes.capacity() - at);
        bytes.resize(at + wanted);
        const ssize_t n = calls.read(fd, bytes.data() + at, size_t(wanted));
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
    if (bytes.size() > limit)
        return fail(error, tooLarge);
    content = std::move(bytes);
    return true;
}

int removeUnfinished(const QString &folder, const QStringList &names)
{
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (std::none_of(names.begin(), names.end(), [&](const QString &n) { return isTemporaryOf(entry, n); }))
            continue;
        const QByteArray name = QFile::encodeName(QDir(folder).filePath(entry));
        struct stat before;
        if (::lstat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_uid != ::geteuid())
            continue;
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat now;
        // A running save holds the lock; the name must still be this file.
        if (systemCalls().flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == before.st_ino &&
            held.st_dev == before.st_dev && ::lstat(name.constData(), &now) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev && ::unlink(name.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace SafeFile
