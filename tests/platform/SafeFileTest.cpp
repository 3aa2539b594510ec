// Saving never loses the old file: real write limits in a child process and
// injected failures of every step, at every size that matters to a buffer,
// the content given whole or as it is made; what a save killed half-way leaves goes at the next start. Reading takes
// regular files only, and no more of them than the reader's limit.

#include "platform/SafeFile.h"
#include "common/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the tests read at most: more than any file they write.
constexpr qint64 Limit = 64 * 1024 * 1024;

// A few bytes, either side of a 16 KiB write buffer, megabytes.
const qsizetype Sizes[] = {5, 16383, 16384, 16385, 3 * 1024 * 1024};

QByteArray Content(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// The two ways a save takes its content: whole, or as it is made, in pieces
// smaller and larger than those the writer gathers before it writes them.
enum class Given { Whole, InPieces };
const Given Ways[] = {Given::Whole, Given::InPieces};

const char *NameOf(Given given)
{
    return given == Given::Whole ? "whole" : "in pieces";
}

bool Save(const QString &path, const QByteArray &content, Given given, QString *error = nullptr,
          qint64 limit = Limit)
{
    if (given == Given::Whole)
        return SafeFile::write(path, content, limit, error);
    return SafeFile::write(
        path,
        [&](SafeFile::Writer &writer) {
            const qsizetype pieces[] = {1, 7, 100000, 65535, 3, 65536};
            for (qsizetype at = 0, k = 0; at < content.size(); ++k) {
                const qsizetype size = std::min(pieces[k % std::size(pieces)], content.size() - at);
                if (!writer.put(QByteArrayView(content).sliced(at, size)))
                    return;
                at += size;
            }
        },
        limit, error);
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
// `limit` bytes, with the limit's signal as a fresh process has it. 0:
// reported failure, 1: success, 2: silent failure; 128 + the signal that
// ended the child.
int WriteUnderLimit(const QString &path, const QByteArray &content, rlim_t limit, Given given)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        QString error;
        const bool ok = Save(path, content, given, &error);
        _exit(ok ? 1 : error.isEmpty() ? 2 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    for (const Given given : Ways) {
        for (const qsizetype size : Sizes) {
            const QByteArray next = Content(size, 'k');
            for (const rlim_t limit : {rlim_t(0), rlim_t(size / 2), rlim_t(size - 1)}) {
                EXPECT_EQ(WriteUnderLimit(Target(), next, limit, given), 0)
                    << NameOf(given) << ", " << size << " bytes, limit " << limit;
                ExpectOldFileAlone("after a limited write");
            }
        }
        // The same child writes the file when the limit leaves room.
        const QByteArray next = Content(Sizes[4], given == Given::Whole ? 'k' : 'p');
        ASSERT_EQ(WriteUnderLimit(Target(), next, rlim_t(next.size()), given), 1) << NameOf(given);
        EXPECT_EQ(Read(Target()), next) << NameOf(given);
        ASSERT_TRUE(SafeFile::write(Target(), Old));
    }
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
    for (const Given given : Ways) {
        for (const Step &step : steps) {
            for (const qsizetype size : Sizes) {
                InjectedFileCalls calls;
                Failure = step.failure;
                step.inject();
                QString error;
                EXPECT_FALSE(Save(Target(), Content(size, 'k'), given, &error)) << NameOf(given) << step.name << size;
                EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(Failure))) << NameOf(given) << step.name << size;
                ExpectOldFileAlone(step.name);
            }
        }
    }
}

// What the program writes, its reader takes: content over the limit its
// reader keeps to is not written.
TEST_F(SafeFileTest, AFileItsReaderWouldRefuseIsNotWritten)
{
    for (const Given given : Ways) {
        for (const qsizetype size : {Sizes[2], Sizes[4]}) {
            const QByteArray next = Content(size, 'k');
            QString error;
            EXPECT_FALSE(Save(Target(), next, given, &error, next.size() - 1)) << NameOf(given) << size;
            EXPECT_EQ(error, ReasonText(EFBIG)) << NameOf(given) << size;
            ExpectOldFileAlone("over the limit");
            ASSERT_TRUE(Save(Target(), next, given, &error, next.size())) << NameOf(given) << size;
            QByteArray back;
            ASSERT_TRUE(SafeFile::read(Target(), back, next.size()));
            EXPECT_EQ(back, next) << NameOf(given) << size;
            ASSERT_TRUE(SafeFile::write(Target(), Old));
        }
    }
}

// Content made while it is written may fail to be made (the memory runs
// out): the failure passes on to the caller's handler, and the save leaves
// the old file, and neither its temporary file nor a descriptor behind.
TEST_F(SafeFileTest, ContentThatFailsWhileItIsMadeLeavesTheOldFileAlone)
{
    const auto openDescriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype before = openDescriptors();
    // Bytes still gathered, and bytes already in the temporary file.
    for (const qsizetype size : {Sizes[0], Sizes[4]}) {
        const QByteArray next = Content(size, 'k');
        EXPECT_THROW(SafeFile::write(
                         Target(),
                         [&](SafeFile::Writer &writer) {
                             writer.put(next);
                             throw std::bad_alloc();
                         },
                         Limit),
                     std::bad_alloc)
            << size;
        ExpectOldFileAlone("after content that could not be made");
        EXPECT_EQ(openDescriptors(), before) << size;
    }
}

TEST_F(SafeFileTest, AFileSystemWithoutSyncOrLocksStillSaves)
{
    InjectedFileCalls calls;
    Failure = EINVAL;
    SafeFile::systemCalls().fsync = FailingSync;
    ASSERT_TRUE(SafeFile::write(Target(), "new"));
    EXPECT_EQ(Read(Target()), QByteArray("new"));
    SafeFile::systemCalls().flock = [](int, int) {
        errno = ENOLCK;
        return -1;
    };
    ASSERT_TRUE(SafeFile::write(Target(), "newer"));
    EXPECT_EQ(Read(Target()), QByteArray("newer"));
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
    EXPECT_FALSE(SafeFile::read(folder, content, Limit, &error));
}

TEST_F(SafeFileTest, AFailingReadGivesNoContent)
{
    QByteArray content("untouched");
    {
        UnreadableDisk failing;
        QString error;
        EXPECT_FALSE(SafeFile::read(Target(), content, Limit, &error));
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
    }
    EXPECT_EQ(content, QByteArray("untouched"));
    ASSERT_TRUE(SafeFile::read(Target(), content, Limit));
    EXPECT_EQ(content, Old);
    const QByteArray big = Content(Sizes[4], 'z');
    ASSERT_TRUE(SafeFile::write(Target(), big));
    ASSERT_TRUE(SafeFile::read(Target(), content, Limit));
    EXPECT_EQ(content, big);
}

// ---- Anything but a regular file, and files over the limit ------------------------

namespace {

// The folder's own pipe, device stand-ins and links, by name.
struct NotAFile
{
    const char *name;
    QString (*make)(const QString &dir); // returns the path
    const char *why;
};

QString MakeFolder(const QString &dir)
{
    QDir(dir).mkdir(QStringLiteral("folder"));
    return dir + QStringLiteral("/folder");
}

QString MakePipe(const QString &dir)
{
    const QString path = dir + QStringLiteral("/pipe");
    mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

QString LinkToDevice(const QString &dir)
{
    const QString path = dir + QStringLiteral("/zero");
    QFile::link(QStringLiteral("/dev/zero"), path);
    return path;
}

const NotAFile NotFiles[] = {
    {"a folder", MakeFolder, "Is a directory"},
    {"a pipe without a writer", MakePipe, "Not a regular file"},
    {"an endless device", [](const QString &) { return QStringLiteral("/dev/zero"); }, "Not a regular file"},
    {"a link to an endless device", LinkToDevice, "Not a regular file"},
};

} // namespace

TEST_F(SafeFileTest, AReaderRefusesAnythingButARegularFileBeforeReadingIt)
{
    for (const NotAFile &c : NotFiles) {
        const QString path = c.make(Dir.path());
        QByteArray content("untouched");
        QString error;
        EXPECT_FALSE(SafeFile::read(path, content, Limit, &error)) << c.name;
        EXPECT_EQ(error, QLatin1String(c.why)) << c.name;
        EXPECT_EQ(content, QByteArray("untouched")) << c.name;
        error.clear();
        EXPECT_EQ(SafeFile::openForReading(path, &error), -1) << c.name;
        EXPECT_EQ(error, QLatin1String(c.why)) << c.name;
    }
    // A link to a regular file is read.
    const QString link = Dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(Target(), link));
    QByteArray content;
    ASSERT_TRUE(SafeFile::read(link, content, Limit));
    EXPECT_EQ(content, Old);
}

TEST_F(SafeFileTest, AFileOverTheLimitIsRefusedWhateverItsSizeSays)
{
    QByteArray content;
    QString error;
    ASSERT_TRUE(SafeFile::read(Target(), content, Old.size(), &error));
    EXPECT_EQ(content, Old);
    content = "untouched";
    EXPECT_FALSE(SafeFile::read(Target(), content, Old.size() - 1, &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(content, QByteArray("untouched"));
    // A file of gigabytes that holds nothing is refused by its size, at once.
    const QString sparse = Dir.filePath(QStringLiteral("sparse"));
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(4) << 30));
    }
    EXPECT_FALSE(SafeFile::read(sparse, content, Limit, &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The kernel's files say they hold nothing and go on: the limit holds
    // for what is read, not for what the size says.
    ASSERT_EQ(QFileInfo(QStringLiteral("/proc/self/status")).size(), 0);
    EXPECT_FALSE(SafeFile::read(QStringLiteral("/proc/self/status"), content, 16, &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_TRUE(SafeFile::read(QStringLiteral("/proc/self/status"), content, Limit));
    EXPECT_TRUE(content.startsWith("Name:"));
}

TEST_F(SafeFileTest, ASaveNeverPutsAFileInThePlaceOfAPipe)
{
    const QString pipe = MakePipe(Dir.path());
    const QString link = Dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(pipe, link));
    for (const QString &path : {pipe, link}) {
        QString error;
        EXPECT_FALSE(SafeFile::write(path, "x", &error));
        EXPECT_EQ(error, QStringLiteral("Not a regular file"));
    }
    struct stat info;
    ASSERT_EQ(lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// ---- What an unfinished save leaves ---------------------------------------------------

namespace {

QStringList Leftovers(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral(".Nolix.INI.*")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST_F(SafeFileTest, ASaveKilledHalfWayLeavesAFileTheNextStartRemoves)
{
    int release = -1;
    const pid_t child = StartSaveThatStops(Target(), Content(Sizes[4], 'k'), true, release);
    ASSERT_GT(child, 0);
    EXPECT_EQ(ExitOf(child), 128 + SIGKILL);
    close(release);
    ASSERT_EQ(Leftovers(Dir.path()).size(), 1);
    EXPECT_EQ(Read(Target()), Old);

    EXPECT_EQ(SafeFile::removeUnfinished(Dir.path(), {QStringLiteral("Nolix.HST"), QStringLiteral("Nolix.INI")}), 1);
    ExpectOldFileAlone("after the leftover was removed");
}

TEST_F(SafeFileTest, TheFileOfASaveThatStillRunsIsKept)
{
    int release = -1;
    const QByteArray next = Content(Sizes[4], 'k');
    const pid_t child = StartSaveThatStops(Target(), next, false, release);
    ASSERT_GT(child, 0);
    EXPECT_EQ(SafeFile::removeUnfinished(Dir.path(), {QStringLiteral("Nolix.INI")}), 0);
    EXPECT_EQ(Leftovers(Dir.path()).size(), 1);
    const char go = 'g';
    ASSERT_EQ(write(release, &go, 1), 1);
    close(release);
    EXPECT_EQ(ExitOf(child), 1);
    EXPECT_EQ(Read(Target()), next);
    EXPECT_TRUE(Leftovers(Dir.path()).isEmpty());
}

// Without locks nothing tells a running save's file from a leftover: the
// clean-up leaves it.
TEST_F(SafeFileTest, WithoutLocksTheCleanUpLeavesWhatASaveLeft)
{
    InjectedFileCalls calls;
    SafeFile::systemCalls().flock = [](int, int) {
        errno = ENOLCK;
        return -1;
    };
    ASSERT_TRUE(KillSaveHalfWay(Target(), Content(Sizes[4], 'k')));
    const QStringList left = Leftovers(Dir.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(SafeFile::removeUnfinished(Dir.path(), {QStringLiteral("Nolix.INI")}), 0);
    EXPECT_EQ(Leftovers(Dir.path()), left);
}

// Hidden files of the user's beside the program's files look like what a
// save leaves (a dot, the file's name, a dot, six letters or digits): only
// the files saves really left go, and only those beside the files named.
TEST_F(SafeFileTest, OnlyWhatSavesLeftBesideTheNamedFilesIsRemoved)
{
    const auto make = [this](const QString &name) {
        QFile f(Dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write("the user's own") == 14;
    };
    QStringList kept = {
        QStringLiteral("Nolix.HST"),            // the file itself
        QStringLiteral(".Nolix.HST.backup"),    // the user's copies
        QStringLiteral(".Nolix.INI.old123"),
        QStringLiteral(".Nolix.HST.a1B2c3"),
        QStringLiteral("Nolix.HST.a1B2c3"),
        QStringLiteral(".Default.Ini.ZZZZZZ"),
        // Near the name a save gives its file, yet not it.
        QStringLiteral("Nolix.HST.nolix-unfinished-a1B2c3"),   // not hidden
        QStringLiteral(".Nolix.HST.nolix-unfinished-a1B2c"),   // five characters
        QStringLiteral(".Nolix.HST.nolix-unfinished-a1B2c34"), // seven
        QStringLiteral(".Nolix.HST.nolix-unfinished-a1-2c3"),  // not mkostemp's letters
        QStringLiteral(".Nolix.HSTnolix-unfinished-a1B2c3"),   // no dot before the mark
        QStringLiteral(".nolix.hst.nolix-unfinished-a1B2c3"),  // another name (case counts)
        QStringLiteral(".Nolix.HST.NOLIX-UNFINISHED-a1B2c3"),  // another mark
    };
    for (const QString &name : kept)
        ASSERT_TRUE(make(name)) << name.toStdString();
    // Saves killed half-way beside a file named and one not named.
    const QString notes = Dir.filePath(QStringLiteral("Notes.TXT"));
    for (const QString &path : {Dir.filePath(QStringLiteral("Nolix.HST")), Target(), Target(), notes})
        ASSERT_TRUE(KillSaveHalfWay(path, Content(Sizes[4], 'k')));
    const QStringList all = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList left;
    for (const QString &name : all)
        if (!kept.contains(name) && name != QLatin1String("Nolix.INI"))
            left << name;
    ASSERT_EQ(left.size(), 4) << left.join(u' ').toStdString();
    const QStringList besideNotes = left.filter(QStringLiteral(".Notes.TXT."));
    ASSERT_EQ(besideNotes.size(), 1);
    // A folder or a link of a leftover's name is no file a save made.
    QString folder = besideNotes[0];
    folder.replace(QStringLiteral(".Notes.TXT."), QStringLiteral(".Default.Ini."));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(folder));
    QString link = folder;
    link.replace(QStringLiteral(".Default.Ini."), QStringLiteral(".Nolix.INI."));
    ASSERT_TRUE(QFile::link(Target(), Dir.filePath(link)));

    EXPECT_EQ(SafeFile::removeUnfinished(Dir.path(), {QStringLiteral("Nolix.HST"), QStringLiteral("Nolix.INI"),
                                                      QStringLiteral("Default.Ini")}),
              3);
    QStringList expected = kept;
    expected << QStringLiteral("Nolix.INI") << besideNotes << folder << link;
    QStringList present = QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    expected.sort();
    EXPECT_EQ(present, expected);
    EXPECT_EQ(Read(Target()), Old);
    for (const QString &name : kept.mid(1))
        EXPECT_EQ(Read(Dir.filePath(name)), QByteArray("the user's own")) << name.toStdString();
}
