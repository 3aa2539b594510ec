// TRecordingCanvas: every call and change of state as one line of text.
#include "platform/RecordingCanvas.h"

namespace {

// Joins the values with commas and no spaces, the argument form of each recorded line: {1,2,3,4}
// gives "1,2,3,4".
QString numbers(std::initializer_list<int64_t> values)
{
    QStringList parts;
    for (int64_t v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(','));
}

// Points are separated by one space, each written as "x,y": the points (1,2) and (3,4) give "1,2
// 3,4".
QString pointList(std::span<const QPoint> points)
{
    QStringList parts;
    for (const QPoint &p : points)
        parts.append(numbers({p.x(), p.y()}));
    return parts.join(QLatin1Char(' '));
}

// Packs the style set into an integer so that a font style change is compared and recorded as a
// number. Each style sets the bit at its own enum value.
int fontStyleBits(TFontStyles style)
{
    int bits = 0;
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (style.contains(s))
            bits |= 1 << s;
    return bits;
}

} // namespace

TRecordingCanvas::TRecordingCanvas(int dpi) : dpi_(dpi) {}

const QPaintDevice *TRecordingCanvas::MeasureDevice() const
{
    return MeasureDeviceAt(dpi_);
}

// Compares each field with the copy kept from the last change of the same kind, records only the
// fields that differ, then refreshes the copy. A change that alters nothing adds no line.
void TRecordingCanvas::Changed(TCanvasChange what)
{
    auto change = [this](const char *name, int64_t before, int64_t after) {
        if (before != after)
            Add(QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(after));
    };
    switch (what) {
    case TCanvasChange::Pen:
        change("PenColor", lastPen_.Color, Pen().Color);
        change("PenStyle", lastPen_.Style, Pen().Style);
        change("PenWidth", lastPen_.Width, Pen().Width);
        change("PenMode", lastPen_.Mode, Pen().Mode);
        lastPen_ = Pen();
        break;
    case TCanvasChange::Brush:
        change("BrushColor", lastBrush_.Color, Brush().Color);
        change("BrushStyle", lastBrush_.Style, Brush().Style);
        change("BrushOpacity", lastBrush_.Opacity, Brush().Opacity);
        lastBrush_ = Brush();
        break;
    case TCanvasChange::Font:
        // The name is text, so it is compared here rather than through the numeric change helper.
        if (lastFont_.Name != Font().Name)
            Add(QStringLiteral("FontName ") + Font().Name);
        change("FontSize", lastFont_.Size, Font().Size);
        change("FontStyle", fontStyleBits(lastFont_.Style), fontStyleBits(Font().Style));
        change("FontColor", lastFont_.Color, Font().Color);
        change("FontPitch", lastFont_.Pitch, Font().Pitch);
        change("FontEscapement", lastFont_.Escapement, Font().Escapement);
        lastFont_ = Font();
        break;
    case TCanvasChange::TextAlign:
        change("TextAlign", lastAlign_, TextAlign());
        lastAlign_ = TextAlign();
        break;
    // Clip is not compared with an earlier state: every clip change adds a line, either with the
    // region's bounding box or as ClipOff.
    case TCanvasChange::Clip:
        if (ClipActive()) {
            const QRect r = ClipRegion().boundingRect();
            // QRect's right and bottom edges are inclusive, so one is added to each to record the
            // exclusive edge. A box from 10,20 to 109,219 is written as "10,20,110,220".
            Add(QStringLiteral("Clip ") + numbers({r.left(), r.top(), r.right() + 1, r.bottom() + 1}));
        } else {
            Add(QStringLiteral("ClipOff"));
        }
        break;
    }
}

void TRecordingCanvas::DoMoveTo(int32_t x, int32_t y)
{
    Add(QStringLiteral("MoveTo ") + numbers({x, y}));
}

// Only the end point is recorded, as LineTo; the start point is dropped.
void TRecordingCanvas::DoLine(QPoint, QPoint to)
{
    Add(QStringLiteral("LineTo ") + numbers({to.x(), to.y()}));
}

void TRecordingCanvas::DoRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Add(QStringLiteral("Rectangle ") + numbers({x1, y1, x2, y2}));
}

void TRecordingCanvas::DoRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h)
{
    Add(QStringLiteral("RoundRect ") + numbers({x1, y1, x2, y2, w, h}));
}

void TRecordingCanvas::DoFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Add(QStringLiteral("FillRect ") + numbers({x1, y1, x2, y2}));
}

void TRecordingCanvas::DoEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Add(QStringLiteral("Ellipse ") + numbers({x1, y1, x2, y2}));
}

void TRecordingCanvas::DoPolygon(std::span<const QPoint> points)
{
    Add(QStringLiteral("Polygon ") + pointList(points));
}

void TRecordingCanvas::DoPolyline(std::span<const QPoint> points)
{
    Add(QStringLiteral("Polyline ") + pointList(points));
}

void TRecordingCanvas::DoSetPixel(int32_t x, int32_t y, TColor rgb)
{
    Add(QStringLiteral("SetPixel ") + numbers({x, y, rgb}));
}

void TRecordingCanvas::DoTextOut(int32_t x, int32_t y, const QString &text)
{
    // The text follows the coordinates after one space, unquoted.
    Add(QStringLiteral("TextOut ") + numbers({x, y}) + QLatin1Char(' ') + text);
}

void TRecordingCanvas::DoStretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image)
{
    // Only the image's width and height are recorded, not its pixels.
    Add(QStringLiteral("StretchDraw ") + numbers({x1, y1, x2, y2}) + QLatin1Char(' ') +
        numbers({image.width(), image.height()}));
}
