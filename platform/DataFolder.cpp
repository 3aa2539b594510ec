/*
 * Decides once where the program keeps its data, and offers path helpers and a copy of shipped
 * files. ProgramDir returns a test override when one is set. Otherwise it returns a value chosen
 * on the first call by ChooseDataFolder: the executable's folder if a probe file can be created
 * there, else the configuration folder for the name Nolix. CopyShippedFiles then fills that
 * folder, through SafeFile, with files it lacks from the executable's folder.
 */
#include "platform/DataFolder.h"

#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DataFolder {
namespace {

QString &overriddenDir()
{
    static QString dir;
    return dir;
}

QString withoutTrailingSlash(QString dir)
{
    // The size check keeps a lone "/" as the root: "x//" becomes "x", and "/" stays "/".
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

// A folder counts as writable only when a file can really be created in it;
// permission bits alone do not tell (read-only mounts, ACLs).
bool canCreateFileIn(const QString &dir)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    // QTemporaryFile fills in the X's with a unique name and removes the file when the probe goes
    // out of scope.
    QTemporaryFile probe(JoinPath(dir, QStringLiteral(".nolix-write-probe-XXXXXX")));
    return probe.open();
}

QString configFolder()
{
    // The configuration folder is named after the program, not after the
    // executable's file name.
    const QString before = QCoreApplication::applicationName();
    if (before == u"Nolix")
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // AppConfigLocation is built from the application name, so the name is set to Nolix for the
    // lookup and put back afterwards.
    QCoreApplication::setApplicationName(QStringLiteral("Nolix"));
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QCoreApplication::setApplicationName(before);
    return dir;
}

} // namespace

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QString ExecutableDir()
{
    return withoutTrailingSlash(QCoreApplication::applicationDirPath());
}

QString ChooseDataFolder(const QString &executableDir, const QString &configDir)
{
    if (canCreateFileIn(executableDir))
        return withoutTrailingSlash(executableDir);
    // mkpath also succeeds when the folder already exists, and it creates any missing parents.
    if (!configDir.isEmpty() && QDir().mkpath(configDir))
        return withoutTrailingSlash(configDir);
    return QString();
}

QString ProgramDir()
{
    if (!overriddenDir().isEmpty())
        return overriddenDir();
    // A function-local static is computed on the first call only; SetProgramDir overrides it
    // without changing it.
    static const QString decided = [] {
        const QString dir = ChooseDataFolder(ExecutableDir(), configFolder());
        // With neither folder usable the executable's folder is kept: reads
        // then find the shipped files and writes fail as they would anyway.
        return dir.isEmpty() ? ExecutableDir() : dir;
    }();
    return decided;
}

QString SettingsBase()
{
    return JoinPath(ProgramDir(), QStringLiteral("Nolix"));
}

void SetProgramDir(const QString &folder)
{
    overriddenDir() = folder.isEmpty() ? QString() : withoutTrailingSlash(folder);
}

bool CopyMissingFiles(const QString &fromDir, const QString &toDir, const QStringList &names,
                      QString *error)
{
    bool ok = true;
    auto fail = [&](const QString &message) {
        // Only the first failure is kept in error, but the loop goes on copying the other files.
        if (ok && error)
            *error = message;
        ok = false;
    };
    for (const QString &name : names) {
        const QString source = JoinPath(fromDir, name);
        const QString target = JoinPath(toDir, name);
        if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
            continue;
        QByteArray content;
        QString why;
        if (!SafeFile::read(source, content, ReadLimits::ShippedFiles, &why))
            fail(source + QStringLiteral(": ") + why);
        else if (!SafeFile::write(target, content, &why))
            fail(target + QStringLiteral(": ") + why);
    }
    return ok;
}

bool CopyShippedFiles(const QStringList &names, QString *error)
{
    const QString from = ExecutableDir();
    const QString to = ProgramDir();
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return true;
    return CopyMissingFiles(from, to, names, error);
}

} // namespace DataFolder
