#pragma once
// Helpers of the plot window tests: pixels, files and the temporary folder.

#include "common/SavedFileKind.h"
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

