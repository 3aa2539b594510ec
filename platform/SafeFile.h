#pragma once

// Files are never rewritten in place: the new content goes to a temporary file
// beside the old one, which is renamed over it only once every byte is on the
// disk. A failure anywhere (a short write, a full disk, a failing sync or
// close) leaves the old file byte for byte and removes the temporary file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace SafeFile {

// Returns false and fills *error (when given) on failure. A symbolic link is
// followed: the file it names is replaced, the link stays. The new file keeps
// the old one's permissions. Only a regular file is replaced: a folder, a
// device or a pipe in the file's place stays as it is.
bool write(const QString &path, const QByteArray &content, QString *error = nullptr);

// write() for a file that the program reads back with read() and `limit`
// (its kind's ReadLimits): content its reader would refuse is not written,
// so nothing the program writes is too large for its next run to read. The
// old file stays and the reason is EFBIG's text ("File too large").
bool write(const QString &path, const QByteArray &content, qint64 limit, QString *error = nullptr);

// A save's content given piece by piece as it is made, so that a large
// file is never whole in memory: small pieces are gathered and written
// together, large ones go to the file as they are.
class Writer
{
public:
    // Takes the next bytes; false once the save has failed, when the rest
    // need not be made.
    virtual bool put(QByteArrayView bytes) = 0;

protected:
    ~Writer() = default;
};

// write() with a limit, for content made while it is written: `content`
// puts its bytes through the writer. Content that grows past `limit` fails
// the save with EFBIG's text, as write() with a limit refuses it, and the old
// file stays.
bool write(const QString &path, const std::function<void(Writer &)> &content, qint64 limit,
           QString *error = nullptr);

// Reads a whole file of at most `limit` bytes; returns false when it cannot
// be opened or read. Every reader of the program opens its files here or
// through openForReading: anything but a regular file (a folder, a device, a
// pipe) is refused before a byte is read, and so is a file larger than the
// limit, which the caller sets far above any real file of its kind. So a
// device named as a data file cannot make a reader wait or fill the memory.
bool read(const QString &path, QByteArray &content, qint64 limit, QString *error = nullptr);

// The check of read(), for readers that take only the start of a file:
// an open descriptor of the regular file (the caller closes it), or -1 with
// *error set.
int openForReading(const QString &path, QString *error = nullptr);

// Removes what saves that did not finish (the program was killed, the
// machine stopped) left in `folder` beside the files `names`: temporary files
// of the form write() gives them (".<name>.nolix-unfinished-XXXXXX", a name
// no file of the user's has by chance), owned by this user, that no running
// save holds. A save holds a lock on its temporary file from its
// creation until the rename; the lock ends with the process, so a file whose
// lock can be taken belongs to no running save. The files `names` themselves
// are never touched. Returns how many files were removed.
int removeUnfinished(const QString &folder, const QStringList &names);

// A write past the file-size limit (ulimit -f) fails with EFBIG ("File too
// large"), which every save reports as it reports a full disk, instead of
// ending the process with the limit's signal. The program's start calls it
// before anything is written; every writer of the program's own calls it
// too, so a writer used anywhere reports the limit. Programs started from
// this one get the signal's usual effect back.
void keepRunningPastSizeLimit();

// The system's text for an error code ("No space left on device"), as the
// reasons above give it.
QString errorText(int code);

// The system calls through which every read and write goes. Tests put
// failing ones in their place to see what a failing disk does; the program
// never changes them.
struct SystemCalls
{
    ssize_t (*read)(int fd, void *buffer, size_t size);
    ssize_t (*write)(int fd, const void *buffer, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*flock)(int fd, int operation);
};
SystemCalls &systemCalls();

} // namespace SafeFile
