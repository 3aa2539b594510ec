#pragma once
// What a saved picture file is, told by its first bytes rather than its name.

#include <QByteArray>
#include <QString>

inline QString FileKind(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return QStringLiteral("BMP");
    if (bytes.size() > 44 && bytes.mid(40, 4) == " EMF")
        return QStringLiteral("EMF");
    // A placeable WMF starts with its key, a plain one with its header.
    if (bytes.startsWith(QByteArray::fromHex("d7cdc69a")) || bytes.startsWith(QByteArray::fromHex("01000900"))
        || bytes.startsWith(QByteArray::fromHex("02000900")))
        return QStringLiteral("WMF");
    return QStringLiteral("?");
}
