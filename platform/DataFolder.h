#pragma once

// The data folder: every file the program names from its own folder (the
// settings, histories, constants, default user files) lives here. It is the
// executable's folder when that can be written to, else the user's
// configuration folder for the program, which is created when missing.

#include <QString>
#include <QStringList>

namespace DataFolder {

// Joins a folder and a name with one "/" ("/" + "a" is "/a", "x/" + "a" is
// "x/a"); an empty folder gives the name unchanged.
QString JoinPath(const QString &folder, const QString &name);

// The folder of the running executable, without a trailing "/".
QString ExecutableDir();

// The data folder, decided once per run and then kept (no trailing "/").
QString ProgramDir();

// ProgramDir + "/Nolix": the base of the settings, history and constants
// file names (".INI", ".HST", ".CON").
QString SettingsBase();

// Points ProgramDir at another folder for the rest of the run (tests use a
// temporary folder); an empty text goes back to the folder decided at start.
void SetProgramDir(const QString &folder);

// Decides the data folder from the executable's folder and the configuration
// folder: the first when a file can be created in it, else the second
// (created). Returns an empty text when neither can be used.
QString ChooseDataFolder(const QString &executableDir, const QString &configDir);

// Copies each named file from `fromDir` into `toDir` when it is missing there
// and present in `fromDir`; an existing file is never replaced. Each copy is
// written whole or not at all. Returns false when some copy failed, with
// `error` (when given) naming the first failure.
bool CopyMissingFiles(const QString &fromDir, const QString &toDir, const QStringList &names,
                      QString *error = nullptr);

// The files shipped beside the executable, copied into ProgramDir when it is
// another folder and they are missing there.
bool CopyShippedFiles(const QStringList &names, QString *error = nullptr);

} // namespace DataFolder
