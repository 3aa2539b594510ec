#pragma once
// Helpers of the plot window tests: pixels, files and the temporary folder.

#include "common/FailingDisk.h"
#include "common/SavedFileKind.h"
#include "platform/Color.h"
#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

inline TColor PixelColor(const QImage &image, QPoint p)
{
    return QColorToColor(image.pixelColor(p));
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A chart window's print (`print` opens its preview) over an older PDF that
// the disk has no room to replace: in a child whose files may not grow
// beyond 4 KiB, the preview's Print keeps the old file byte for byte and
// leaves nothing beside it, tells the file and the reason, and the preview
// stays open.
inline void ExpectAPrintTheDiskCannotHoldKeepsTheOldPdf(const std::function<void()> &print, const QString &pdf)
{
    const QByteArray old(40 * 1024, 'o');
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ExpectInChild([&] {
        MessageDlgScript boxes;
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        CommonDialogScript files;
        files.chooseFile(pdf);
        RunModalScript modal;
        bool previewOpen = false;
        modal.then([&](QDialog &preview) {
            UnderFileSizeLimit(4096, [&] { preview.findChild<QPushButton *>(QStringLiteral("btPrint"))->click(); });
            previewOpen = preview.isVisible();
            return int(mrCancel);
        });
        print();
        EXPECT_TRUE(previewOpen);
        EXPECT_EQ(boxes.texts().mid(1),
                  QStringList{QStringLiteral("Can not create file ") + pdf + u'\n' + ReasonText(EFBIG)});
        EXPECT_EQ(ReadAll(pdf), old);
        const QFileInfo info(pdf);
        EXPECT_EQ(info.dir().entryList(QDir::Files | QDir::Hidden), QStringList{info.fileName()});
    });
}
