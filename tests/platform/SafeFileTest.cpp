// Saving never loses the old file: real write limits in a child process and
// injected failures of every step, at every size that matters to a buffer.

#include "platform/SafeFile.h"
#include "common/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A few bytes, either side of a 16 KiB write buffer, megabytes.
const qsizetype Sizes[] = {5, 16383, 16384, 16385, 3 * 1024 * 1024};

QByteArray Content(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

class SafeFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Old = Content(1000, 'a');
        ASSERT_TRUE(SafeFile::write(Target(), Old));
    }

    QString Target() const { return Dir.filePath(QStringLiteral("Nolix.INI")); }

    QByteArray Read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The old file as it was, and nothing else in the folder.
    void ExpectOldFileAlone(const char *what) const
    {
        EXPECT_EQ(Read(Target()), Old) << what;
        const QStringList entries = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(entries, QStringList{QStringLiteral("Nolix.INI")}) << what;
    }

    QTemporaryDir Dir;
    QByteArray Old;
};

// Runs SafeFile::write in a child process whose files may not grow beyond
// `limit` bytes; the write limit's signal is ignored, so write(2) fails with
// EFBIG as on a full disk. 0: reported failure, 1: success, 2: silent failure.
int WriteUnderLimit(const QString &path, const QByteArray &content, rlim_t limit)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        QString error;
        const bool ok = SafeFile::write(path, content, &error);
        _exit(ok ? 1 : error.isEmpty() ? 2 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int Failure = 0;
ssize_t FailingWrite(int, const void *, size_t)
{
    errno = Failure;
    return -1;
}
// Takes half of the first request, then nothing more.
bool HalfTaken = false;
ssize_t ShortThenFailingWrite(int fd, const void *data, size_t size)
{
    if (!HalfTaken) {
        HalfTaken = true;
        return ::write(fd, data, size / 2 + 1);
    }
    return FailingWrite(fd, data, size);
}
int FailingSync(int)
{
    errno = Failure;
    return -1;
}
int FailingClose(int fd)
{
    ::close(fd);
    errno = Failure;
    return -1;
}

} // namespace

TEST_F(SafeFileTest, AWriteLimitLeavesTheOldFileAtEverySize)
{
    for (const qsizetype size : Sizes) {
        const QByteArray next = Content(size, 'k');
        for (const rlim_t limit : {rlim_t(0), rlim_t(size / 2), rlim_t(size - 1)}) {
            EXPECT_EQ(WriteUnderLimit(Target(), next, limit), 0) << size << " bytes, limit " << limit;
            ExpectOldFileAlone("after a limited write");
        }
    }
    // The same child writes the file when the limit leaves room.
    const QByteArray next = Content(Sizes[4], 'k');
    ASSERT_EQ(WriteUnderLimit(Target(), next, rlim_t(next.size())), 1);
    EXPECT_EQ(Read(Target()), next);
}

TEST_F(SafeFileTest, AFailingStepLeavesTheOldFileAndSaysWhy)
{
    struct Step
    {
        const char *name;
        int failure;
        void (*inject)();
    };
    const Step steps[] = {
        {"write", ENOSPC, [] { SafeFile::systemCalls().write = FailingWrite; }},
        {"short write", ENOSPC, [] { HalfTaken = false; SafeFile::systemCalls().write = ShortThenFailingWrite; }},
        {"sync", EIO, [] { SafeFile::systemCalls().fsync = FailingSync; }},
        {"close", EIO, [] { SafeFile::systemCalls().close = FailingClose; }},
    };
    for (const Step &step : steps) {
        for (const qsizetype size : Sizes) {
            InjectedFileCalls calls;
            Failure = step.failure;
            step.inject();
            QString error;
            EXPECT_FALSE(SafeFile::write(Target(), Content(size, 'k'), &error)) << step.name << size;
            EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(Failure))) << step.name << size;
            ExpectOldFileAlone(step.name);
        }
    }
}

TEST_F(SafeFileTest, AFileSystemWithoutSyncStillSaves)
{
    InjectedFileCalls calls;
    Failure = EINVAL;
    SafeFile::systemCalls().fsync = FailingSync;
    ASSERT_TRUE(SafeFile::write(Target(), "new"));
    EXPECT_EQ(Read(Target()), QByteArray("new"));
}

TEST_F(SafeFileTest, ALinkStaysALinkAndPermissionsStay)
{
    const QString link = Dir.filePath(QStringLiteral("link.INI"));
    ASSERT_TRUE(QFile::link(Target(), link));
    ASSERT_EQ(chmod(QFile::encodeName(Target()).constData(), 0640), 0);
    ASSERT_TRUE(SafeFile::write(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(Target()), QByteArray("through the link"));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(Target()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SafeFileTest, AFolderInTheFilesPlaceIsNotReplaced)
{
    const QString folder = Dir.filePath(QStringLiteral("Nolix.HST"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Nolix.HST")));
    QString error;
    EXPECT_FALSE(SafeFile::write(folder, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(SafeFile::write(QString(), "x"));
    QByteArray content;
    EXPECT_FALSE(SafeFile::read(folder, content, &error));
}

TEST_F(SafeFileTest, AFailingReadGivesNoContent)
{
    QByteArray content("untouched");
    {
        UnreadableDisk failing;
        QString error;
        EXPECT_FALSE(SafeFile::read(Target(), content, &error));
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
    }
    EXPECT_EQ(content, QByteArray("untouched"));
    ASSERT_TRUE(SafeFile::read(Target(), content));
    EXPECT_EQ(content, Old);
    const QByteArray big = Content(Sizes[4], 'z');
    ASSERT_TRUE(SafeFile::write(Target(), big));
    ASSERT_TRUE(SafeFile::read(Target(), content));
    EXPECT_EQ(content, big);
}
