/*
 * Keeps one set, shared by the whole process, of the files whose reading failed; each file is held
 * by its absolute path. Note adds a path and tells whether it was new, Forget removes it, and
 * Contains and LeftUnchangedText look it up.
 */
#include "platform/UnreadableFiles.h"

#include <QFileInfo>
#include <QSet>

namespace UnreadableFiles {
namespace {

QSet<QString> &Remembered()
{
    // Made on first use and shared by every call.
    static QSet<QString> files;
    return files;
}

// One file under every name it is opened by.
QString Key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

bool Note(const QString &path)
{
    const QString key = Key(path);
    if (Remembered().contains(key))
        return false;
    Remembered().insert(key);
    return true;
}

void Forget(const QString &path)
{
    Remembered().remove(Key(path));
}

bool Contains(const QString &path)
{
    return Remembered().contains(Key(path));
}

QString LeftUnchangedText(const QString &path, const QString &reason)
{
    const QString text = QStringLiteral("The file ") + path + QStringLiteral(" was left unchanged: it could not be read");
    if (Contains(path))
        return text + QStringLiteral(" at start.");
    // With an empty reason the text ends at the full stop, with no second line.
    return text + QLatin1Char('.') + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason);
}

} // namespace UnreadableFiles
