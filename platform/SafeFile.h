#pragma once

#include <QByteArray>
#include <QString>

// Files are never rewritten in place: the new content goes to a temporary file
// beside the old one, which is renamed over it only once fully written. A
// failure leaves the old file as it was.
namespace SafeFile {

// Returns false and fills *error (when given) on failure.
bool write(const QString &path, const QByteArray &content, QString *error = nullptr);

// Reads a whole file; returns false when it cannot be opened or read.
bool read(const QString &path, QByteArray &content, QString *error = nullptr);

} // namespace SafeFile
