#pragma once

// Whether a picture shown on a screen of more than 96 dpi was drawn at the
// screen's pixels or at the widget's and enlarged: enlarged by 1.25 (120
// dpi), one column of pixels in every five repeats the one before it, so no
// more than four columns in a row are each unlike the next. Drawn at the
// screen's pixels, a line of text has longer runs.

#include <QImage>
#include <QRect>

#include <algorithm>

// The most columns in a row across `area` of `image` (its own pixels) that
// are each unlike the column to their right.
inline int MostUnlikeColumnsInARow(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    const auto sameColumns = [&](int x) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (image.pixel(x, y) != image.pixel(x + 1, y))
                return false;
        return true;
    };
    int unlikeInARow = 0, most = 0;
    for (int x = r.left(); x < r.right(); ++x) {
        unlikeInARow = sameColumns(x) ? 0 : unlikeInARow + 1;
        most = std::max(most, unlikeInARow);
    }
    return most;
}
