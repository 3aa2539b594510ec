#pragma once

// A disk that fails under SafeFile, for as long as one of these lives.

#include <cerrno>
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
