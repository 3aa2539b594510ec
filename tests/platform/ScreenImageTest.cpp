// Pictures in the screen's pixels for widgets that lay out in their own: their pixels, ratio and widget size.
#include "platform/ScreenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A picture covers its widget pixels with the fewest screen pixels and tells
// the widget pixels back exactly, at the ratios of screens of 96 dpi and more
// (where a product in floating point may come out a hair above the whole
// number it is); a screen of coarser pixels gets the widget's own.
TEST(ScreenImage, CoversItsWidgetPixelsAndTellsThemBack)
{
    struct Ratio
    {
        qreal value;
        int over, under; // the ratio as a fraction; one for a coarser screen
    };
    const Ratio ratios[] = {{1, 1, 1}, {1.1, 11, 10}, {1.25, 5, 4}, {1.5, 3, 2}, {1.75, 7, 4},
                            {2, 2, 1}, {2.25, 9, 4}, {3, 3, 1},  {0.5, 1, 1}};
    for (const Ratio &r : ratios) {
        SCOPED_TRACE("ratio " + std::to_string(r.value));
        const auto cover = [&r](int length) { return (length * r.over + r.under - 1) / r.under; };
        for (int length = 1; length <= 700; ++length) {
            const QSize widget(length, 3);
            const QImage image = BlankScreenImage(widget, r.value);
            ASSERT_EQ(image.size(), QSize(cover(length), cover(3))) << length;
            ASSERT_EQ(image.devicePixelRatio(), std::max<qreal>(1, r.value)) << length;
            ASSERT_EQ(WidgetPixels(image), widget) << length;
            ASSERT_TRUE(IsScreenImageOf(image, widget, r.value)) << length;
            ASSERT_FALSE(IsScreenImageOf(image, widget + QSize(1, 0), r.value)) << length;
        }
    }
    // A widget of no pixels has no picture.
    EXPECT_TRUE(BlankScreenImage(QSize(0, 5), 1.25).isNull());
    EXPECT_EQ(WidgetPixels(QImage()), QSize(0, 0));
    const QImage white = BlankScreenImage(QSize(4, 4), 1.25);
    EXPECT_EQ(white.format(), QImage::Format_RGB32);
    EXPECT_EQ(white.pixel(4, 4), qRgb(255, 255, 255));
    // Another screen's ratio asks for another picture.
    EXPECT_FALSE(IsScreenImageOf(white, QSize(4, 4), 1.5));
    EXPECT_FALSE(IsScreenImageOf(BlankScreenImage(QSize(4, 4), 1), QSize(4, 4), 1.25));
}
