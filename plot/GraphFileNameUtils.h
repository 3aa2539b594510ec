#pragma once

// Taking file paths apart. Folder delimiters are ":", "\", "/" and the
// character code 0; positions are 1-based.

#include <QString>

// The text after the last delimiter, at most 255 characters.
QString ExtractFileNamePart(const QString &path);
// The text before the last delimiter; a root ("/", "C:/") keeps its
// separator, any other trailing separator is removed.
QString ExtractDirPart(const QString &path);
// The path followed by "/" unless it ends with a delimiter; an empty path
// stays empty.
QString AddTrailingBackslash(const QString &path);
// pos := the position of the last "." (0 when none); true when pos > 0 and
// the text after it (its first 64 characters) holds no folder separator.
bool FindExtensionDot(const QString &name, int &pos);
// Directory and name of the path without the extension.
QString PathWithoutExtension(const QString &path);
