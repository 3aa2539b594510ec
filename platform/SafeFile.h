#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Files are never rewritten in place: the new content goes to a temporary file
// beside the old one, which is renamed over it only once every byte is on the
// disk. A failure anywhere (a short write, a full disk, a failing sync or
// close) leaves the old file byte for byte and removes the temporary file.
namespace SafeFile {

// Returns false and fills *error (when given) on failure. A symbolic link is
// followed: the file it names is replaced, the link stays. The new file keeps
// the old one's permissions.
bool write(const QString &path, const QByteArray &content, QString *error = nullptr);

// Reads a whole file; returns false when it cannot be opened or read.
bool read(const QString &path, QByteArray &content, QString *error = nullptr);

// The system calls through which every read and write goes. Tests put
// failing ones in their place to see what a failing disk does; the program
// never changes them.
struct SystemCalls
{
    ssize_t (*read)(int fd, void *buffer, size_t size);
    ssize_t (*write)(int fd, const void *buffer, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
};
SystemCalls &systemCalls();

} // namespace SafeFile
