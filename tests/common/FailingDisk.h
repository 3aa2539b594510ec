#pragma once

// Disks that fail: SafeFile's calls failing for as long as one of these
// lives, and a size limit on every file, run in a child process.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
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
