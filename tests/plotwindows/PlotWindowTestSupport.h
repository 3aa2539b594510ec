#pragma once
// Helpers of the plot window tests: pixels, files and the temporary folder.

#include "platform/Color.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline TColor PixelColor(const QImage &image, QPoint p)
{
    return QColorToColor(image.pixelColor(p));
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a saved chart file is, by its first bytes.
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
