#pragma once

// A disk that fails under SafeFile, for as long as one of these lives.

#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeFile.h"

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
