// ScreenImage: pictures in the screen's pixels for widgets that count in their own.
#include "platform/ScreenImage.h"

#include <QtMath>

#include <algorithm>

namespace {

qreal PictureRatio(qreal screenRatio)
{
    return std::max<qreal>(1, screenRatio);
}

QSize DevicePixels(QSize widget, qreal ratio)
{
    // A product a rounding error above a whole number is that number.
    const qreal r = PictureRatio(ratio);
    const auto cover = [r](int length) { return qCeil(length * r - 1e-6); };
    return QSize(cover(widget.width()), cover(widget.height()));
}

} // namespace

QImage BlankScreenImage(QSize widget, qreal ratio)
{
    QImage image(DevicePixels(widget, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(PictureRatio(ratio));
    image.fill(Qt::white);
    return image;
}

bool IsScreenImageOf(const QImage &image, QSize widget, qreal ratio)
{
    return image.size() == DevicePixels(widget, ratio) &&
           (image.isNull() || image.devicePixelRatio() == PictureRatio(ratio));
}

QSize WidgetPixels(const QImage &image)
{
    // DevicePixels covers a length with less than one screen pixel to spare,
    // which is less than one widget pixel at a ratio of one or more.
    const QSizeF exact = image.deviceIndependentSize();
    const auto whole = [](qreal length) { return qFloor(length + 1e-6); };
    return QSize(whole(exact.width()), whole(exact.height()));
}
