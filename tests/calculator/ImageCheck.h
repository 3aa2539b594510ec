// Pixel checks on grabbed window images for the calculator's plot tests.
#pragma once

#include "platform/Color.h"

#include <QImage>

// Whether a pixel of `color` lies within `reach` pixels of (x, y).
inline bool ColorNear(const QImage &image, int x, int y, TColor color, int reach)
{
    const QRgb wanted = ColorToQColor(color).rgb() & 0xFFFFFF;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) == wanted)
                return true;
        }
    return false;
}
