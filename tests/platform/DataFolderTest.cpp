/*
 * Tests for DataFolder: path joining, a program folder that can be overridden, the choice between
 * the executable's folder and a per-user config folder, and copying shipped files that the target
 * folder lacks.
 */
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as a marker, so it shows up in a comparison instead of looking like an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DataFolder, JoinPathUsesOneSlash)
{
    // A trailing slash on the folder is not doubled, and an empty folder leaves just the bare
    // name.
    EXPECT_EQ(DataFolder::JoinPath("/a/b", "Nolix.INI"), QStringLiteral("/a/b/Nolix.INI"));
    EXPECT_EQ(DataFolder::JoinPath("/a/b/", "x"), QStringLiteral("/a/b/x"));
    EXPECT_EQ(DataFolder::JoinPath("/", "x"), QStringLiteral("/x"));
    EXPECT_EQ(DataFolder::JoinPath("", "x"), QStringLiteral("x"));
}

TEST(DataFolder, ProgramDirCanBePointedElsewhereAndBack)
{
    const QString decided = DataFolder::ProgramDir();
    EXPECT_FALSE(decided.isEmpty());
    // The trailing slash is dropped when the folder is stored, and SettingsBase is then built on
    // the new folder.
    DataFolder::SetProgramDir(QStringLiteral("/tmp/some/where/"));
    EXPECT_EQ(DataFolder::ProgramDir(), QStringLiteral("/tmp/some/where"));
    EXPECT_EQ(DataFolder::SettingsBase(), QStringLiteral("/tmp/some/where/Nolix"));
    // An empty string drops the override, and ProgramDir returns to the folder it first decided
    // on.
    DataFolder::SetProgramDir(QString());
    EXPECT_EQ(DataFolder::ProgramDir(), decided);
}

TEST(DataFolder, ChoosesTheExecutableFolderWhenWritableElseTheConfigFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString exe = root.filePath("bin");
    const QString config = root.filePath("config/Nolix");
    ASSERT_TRUE(QDir().mkpath(exe));
    // A writable executable folder is chosen, and the config folder is not created.
    EXPECT_EQ(DataFolder::ChooseDataFolder(exe, config), exe);
    EXPECT_FALSE(QDir(config).exists());
    // No leftovers from the write probe.
    EXPECT_TRUE(QDir(exe).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // The folder is made owner read and execute only; if the system still lets the probe file open
    // (as it does for a privileged user), the read-only checks are skipped.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    const bool readOnlyHolds = !QFile(exe + "/probe").open(QIODevice::WriteOnly);
    if (readOnlyHolds) {
        EXPECT_EQ(DataFolder::ChooseDataFolder(exe, config), config);
        EXPECT_TRUE(QDir(config).exists());
    }
    // Write rights are restored so the temporary folder can be removed; a folder that does not
    // exist also falls back to the config folder.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(DataFolder::ChooseDataFolder(root.filePath("missing"), config), config);
}

TEST(DataFolder, CopiesOnlyMissingShippedFiles)
{
    QTemporaryDir from;
    QTemporaryDir to;
    writeFile(from.filePath("Nolix.CON"), "pi=3.14\r\n");
    writeFile(from.filePath("Nolix.FNC"), "shipped");
    writeFile(to.filePath("Nolix.FNC"), "user's own");
    QString error;
    // Absent.USR is missing from the source and is skipped without failing the call; the existing
    // Nolix.FNC in the target is not overwritten.
    EXPECT_TRUE(DataFolder::CopyMissingFiles(from.path(), to.path(),
                                             {"Nolix.CON", "Nolix.FNC", "Absent.USR"}, &error));
    EXPECT_EQ(readFile(to.filePath("Nolix.CON")), QByteArray("pi=3.14\r\n"));
    EXPECT_EQ(readFile(to.filePath("Nolix.FNC")), QByteArray("user's own"));
    EXPECT_FALSE(QFile::exists(to.filePath("Absent.USR")));
}

TEST(DataFolder, ReportsACopyThatFails)
{
    QTemporaryDir from;
    writeFile(from.filePath("Nolix.CON"), "x");
    QString error;
    // The target folder does not exist, so the copy fails and the error text names the file.
    EXPECT_FALSE(DataFolder::CopyMissingFiles(from.path(), from.filePath("no/such/dir"),
                                              {"Nolix.CON"}, &error));
    EXPECT_TRUE(error.contains("Nolix.CON")) << error.toStdString();
}

} // namespace
