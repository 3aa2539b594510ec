#pragma once

// The files of the program that exist but could not be read in this run.
// Such a file is never written over: what the program holds of it is less
// than the file (nothing at all), so a rewrite would lose the rest. Its
// readers remember the failure here, and the user is told of it once, by the
// first reader that meets it, however many readers open the file afterwards.

#include <QString>

namespace UnreadableFiles {

// Remembers that `path` could not be read. True when it was not remembered
// yet: the caller then tells the user.
bool Note(const QString &path);

// The file was read whole again: a later failure is a new one, told again.
// Only a reader that rewrites from what it read calls this.
void Forget(const QString &path);

// The file could not be read earlier in this run (and was not read since).
bool Contains(const QString &path);

// What the user is told when a file is not written because it could not be
// read: the file was left unchanged, and why. The files remembered here are
// those the start reads (the settings, the histories): one remembered failed
// "at start", and its reason was told then; for any other the reason the
// read failed with follows on a second line.
QString LeftUnchangedText(const QString &path, const QString &reason);

} // namespace UnreadableFiles
