#pragma once

// Disks that fail: SafeFile's calls failing for as long as one of these
// lives, and a size limit on every file, run in a child process.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SafeFile.h"

// The reason the system gives for an error code ("No space left on device").
inline QString ReasonText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

class InjectedFileCalls
{
public:
    InjectedFileCalls() : FSaved(SafeFile::systemCalls()) {}
    ~InjectedFileCalls() { SafeFile::systemCalls() = FSaved; }
    InjectedFileCalls(const InjectedFileCalls &) = delete;
    InjectedFileCalls &operator=(const InjectedFileCalls &) = delete;

private:
    SafeFile::SystemCalls FSaved;
};

// Every read fails as on a failing device.
class UnreadableDisk : InjectedFileCalls
{
public:
    UnreadableDisk()
    {
        SafeFile::systemCalls().read = [](int, void *, size_t) -> ssize_t {
            errno = EIO;
            return -1;
        };
    }
};

// Reads of one file fail as on a failing device; every other file reads.
class UnreadableFile : InjectedFileCalls
{
public:
    explicit UnreadableFile(const QString &path)
    {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        Failing() = info;
        SafeFile::systemCalls().read = [](int fd, void *buffer, size_t size) -> ssize_t {
            struct stat info {};
            if (::fstat(fd, &info) == 0 && info.st_ino == Failing().st_ino && info.st_dev == Failing().st_dev) {
                errno = EIO;
                return -1;
            }
            return ::read(fd, buffer, size);
        };
    }

private:
    static struct stat &Failing()
    {
        static struct stat file {};
        return file;
    }
};

// Every file takes part of its first write and then finds the disk full.
class FullDisk : InjectedFileCalls
{
public:
    FullDisk()
    {
        SafeFile::systemCalls().write = [](int fd, const void *data, size_t size) -> ssize_t {
            static bool tookSome = false;
            tookSome = !tookSome;
            if (tookSome && size > 1)
                return ::write(fd, data, size / 2);
            errno = ENOSPC;
            return -1;
        };
    }
};

// A disk that fills at `limit` bytes a file: while `act` runs, no file of this
// process may grow beyond that, wherever the file lies: on a disk or in
// memory. The limit's signal is left as the program leaves it, so a writer
// that would let it end the process ends the test's child with it. The limit
// is lifted again afterwards, so the caller can tell what it found.
inline void UnderFileSizeLimit(rlim_t limit, const std::function<void()> &act)
{
    rlimit kept{};
    getrlimit(RLIMIT_FSIZE, &kept);
    rlimit limited = kept;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
    struct Lift
    {
        const rlimit &kept;
        ~Lift() { setrlimit(RLIMIT_FSIZE, &kept); }
    } lift{kept};
    act();
}

// ---- Saves that stop half-way --------------------------------------------------------

namespace StoppedSaves {

inline int ToParent = -1;
inline int FromParent = -1;
inline bool DieHalfWay = false;

// Takes part of the first request, tells the parent, and then either dies
// as a killed program does or waits until the parent lets it go on.
inline ssize_t PausingWrite(int fd, const void *data, size_t size)
{
    static bool paused = false;
    if (paused)
        return ::write(fd, data, size);
    paused = true;
    const ssize_t taken = ::write(fd, data, size / 2);
    char c = 'w';
    (void)!::write(ToParent, &c, 1);
    if (DieHalfWay)
        ::raise(SIGKILL);
    (void)!::read(FromParent, &c, 1);
    return taken;
}

} // namespace StoppedSaves

// A child process saving `content` to `path` with SafeFile that stops
// half-way: it is killed (SIGKILL, as a program killed or a machine stopped
// while it saves) or it waits. Returns its id once it has written part of
// its temporary file; `release` is the pipe end that lets a waiting one go on.
inline pid_t StartSaveThatStops(const QString &path, const QByteArray &content, bool dies, int &release)
{
    int toParent[2];
    int fromParent[2];
    if (pipe(toParent) != 0)
        return -1;
    if (pipe(fromParent) != 0) {
        close(toParent[0]);
        close(toParent[1]);
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        StoppedSaves::ToParent = toParent[1];
        StoppedSaves::FromParent = fromParent[0];
        StoppedSaves::DieHalfWay = dies;
        SafeFile::systemCalls().write = StoppedSaves::PausingWrite;
        _exit(SafeFile::write(path, content) ? 1 : 0);
    }
    close(toParent[1]);
    close(fromParent[0]);
    char c = 0;
    const bool started = child > 0 && read(toParent[0], &c, 1) == 1;
    close(toParent[0]);
    release = fromParent[1];
    return started ? child : -1;
}

// How a child process ended: its exit code, or 128 + the signal that ended it.
inline int ExitOf(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A save of `content` to `path` killed half-way; true when it died so, with
// part of its temporary file written.
inline bool KillSaveHalfWay(const QString &path, const QByteArray &content)
{
    int release = -1;
    const pid_t child = StartSaveThatStops(path, content, true, release);
    if (release >= 0)
        close(release);
    return child > 0 && ExitOf(child) == 128 + SIGKILL;
}

// Ends a child process of a death test with whether this test holds so far
// (0: it does); the failures it met go to the error output, which the parent
// shows.
[[noreturn]] inline void ExitWithTestResult()
{
    const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult &part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Runs `statement` in a child process whose windows and files are its own:
// this test run again up to here (a thread-safe death test), then the
// statement, which checks what it must with EXPECT_...; the child passes
// when they all hold.
inline void ExpectInChild(const std::function<void()> &statement)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            statement();
            ExitWithTestResult();
        },
        ::testing::ExitedWithCode(0), "");
}
