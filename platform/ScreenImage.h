#pragma once

// Pictures that widgets draw and show, on a screen of finer pixels than the
// widgets' own (above 96 dpi a widget pixel is 1.25 or more of the screen's).
// Such a picture has the screen's pixels with that ratio set: a painter on it
// draws in widget pixels, so the layout is that of 96 dpi while text and
// lines come out at the screen's resolution, where a picture of the widget's
// pixels would be shown enlarged. On a screen of coarser pixels than the
// widgets' a picture keeps the widget's, and the painter shrinks it: with
// fewer, the widget pixels it covers could not be told from its own.

#include <QImage>
#include <QSize>

// A white picture of `widget` pixels at `ratio` screen pixels to one of the
// widget's (32-bit, opaque): the screen pixels that cover them.
QImage BlankScreenImage(QSize widget, qreal ratio);
// `image` has the pixels and ratio of BlankScreenImage(widget, ratio).
bool IsScreenImageOf(const QImage &image, QSize widget, qreal ratio);
// The widget pixels a picture covers: those it was made for, whatever its
// ratio; an image of its own pixels has its size.
QSize WidgetPixels(const QImage &image);
