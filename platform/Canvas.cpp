// TCanvas: the state every backend shares and the calls that hand it on.
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Turns corners given in either order, x2 and y2 just outside, into an inclusive QRect: (5, 2, 1,
// 8) becomes (1, 2) to (4, 7), four by six pixels; equal x or y gives an empty rectangle.
QRect pixelRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

QFont TCanvasFont::ToQFont() const
{
    QFont font(Name);
    // A zero or negative Size still yields a valid point size of 1.
    font.setPointSizeF(std::max(Size, 1));
    font.setBold(Style.contains(fsBold));
    font.setItalic(Style.contains(fsItalic));
    font.setUnderline(Style.contains(fsUnderline));
    font.setStrikeOut(Style.contains(fsStrikeOut));
    // Only fpFixed touches the QFont; fpDefault and fpVariable leave Qt's own pitch.
    if (Pitch == fpFixed)
        font.setFixedPitch(true);
    return font;
}

TCanvasFont TCanvasFont::FromQFont(const QFont &font)
{
    TCanvasFont f;
    f.Name = font.family();
    // A font sized in pixels reports no point size, so pixels are converted at 96 dpi: 12 pixels
    // become 9 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    // Rounds half up, so 8.5 points become 9, and nothing below 1 comes back.
    f.Size = std::max(1, int32_t(points + 0.5));
    if (font.bold())
        f.Style += fsBold;
    if (font.italic())
        f.Style += fsItalic;
    if (font.underline())
        f.Style += fsUnderline;
    if (font.strikeOut())
        f.Style += fsStrikeOut;
    f.Pitch = font.fixedPitch() ? fpFixed : fpDefault;
    return f;
}

TCanvas::~TCanvas() = default;

// A pen or brush set again as it is changes nothing, and no backend hears of
// it: series set theirs for every segment.

void TCanvas::SetPen(const TCanvasPen &pen)
{
    if (pen_ == pen)
        return;
    pen_ = pen;
    Changed(TCanvasChange::Pen);
}

void TCanvas::SetPenColor(TColor color)
{
    if (pen_.Color == color)
        return;
    pen_.Color = color;
    Changed(TCanvasChange::Pen);
}

void TCanvas::SetPenStyle(TPenStyle style)
{
    if (pen_.Style == style)
        return;
    pen_.Style = style;
    Changed(TCanvasChange::Pen);
}

void TCanvas::SetPenWidth(int32_t width)
{
    // Clamped before the comparison, so setting -3 on a pen already 0 wide changes nothing and
    // notifies no one.
    width = std::max(width, 0);
    if (pen_.Width == width)
        return;
    pen_.Width = width;
    Changed(TCanvasChange::Pen);
}

void TCanvas::SetPenMode(TPenMode mode)
{
    if (pen_.Mode == mode)
        return;
    pen_.Mode = mode;
    Changed(TCanvasChange::Pen);
}

void TCanvas::SetBrush(const TCanvasBrush &brush)
{
    if (brush_ == brush)
        return;
    brush_ = brush;
    Changed(TCanvasChange::Brush);
}

void TCanvas::SetBrushColor(TColor color)
{
    if (brush_.Color == color)
        return;
    brush_.Color = color;
    Changed(TCanvasChange::Brush);
}

void TCanvas::SetBrushOpacity(uint8_t opacity)
{
    if (brush_.Opacity == opacity)
        return;
    brush_.Opacity = opacity;
    Changed(TCanvasChange::Brush);
}

void TCanvas::SetBrushStyle(TBrushStyle style)
{
    if (brush_.Style == style)
        return;
    brush_.Style = style;
    Changed(TCanvasChange::Brush);
}

void TCanvas::SetFont(const TCanvasFont &font)
{
    // Unlike the pen and brush setters, each font setter notifies even when the value is
    // unchanged.
    font_ = font;
    font_.Size = std::max(font_.Size, 1);
    Changed(TCanvasChange::Font);
}

void TCanvas::SetFontName(const QString &name)
{
    font_.Name = name;
    Changed(TCanvasChange::Font);
}

void TCanvas::SetFontSize(int32_t points)
{
    font_.Size = std::max(points, 1);
    Changed(TCanvasChange::Font);
}

void TCanvas::SetFontStyle(TFontStyles style)
{
    font_.Style = style;
    Changed(TCanvasChange::Font);
}

void TCanvas::SetFontColor(TColor color)
{
    font_.Color = color;
    Changed(TCanvasChange::Font);
}

void TCanvas::SetFontEscapement(int32_t tenthsOfDegree)
{
    font_.Escapement = tenthsOfDegree;
    Changed(TCanvasChange::Font);
}

void TCanvas::SetTextAlign(uint32_t flags)
{
    // Bits outside the two masks are dropped: TA_CENTER | TA_BASELINE | 1 is stored as 30.
    textAlign_ = flags & (TA_HORIZONTAL_MASK | TA_VERTICAL_MASK);
    Changed(TCanvasChange::TextAlign);
}

void TCanvas::SelectClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The clip covers x1 .. x2 - 1 and y1 .. y2 - 1, the same pixels a fill of these corners
    // would.
    clip_ = QRegion(pixelRect(x1, y1, x2, y2));
    clipActive_ = true;
    Changed(TCanvasChange::Clip);
}

void TCanvas::IntersectClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const QRegion r(pixelRect(x1, y1, x2, y2));
    // While no clip is in force clip_ is an empty region, and intersecting with it would clip
    // everything away, so the rectangle stands alone.
    clip_ = clipActive_ ? clip_.intersected(r) : r;
    clipActive_ = true;
    Changed(TCanvasChange::Clip);
}

void TCanvas::RemoveClip()
{
    clip_ = QRegion();
    // The flag, not the region, tells whether a clip holds: an intersection of disjoint rectangles
    // leaves an empty region that still clips everything.
    clipActive_ = false;
    Changed(TCanvasChange::Clip);
}

void TCanvas::MoveTo(int32_t x, int32_t y)
{
    // PenPos already holds the new point when the backend hears of the move.
    penPos_ = QPoint(x, y);
    DoMoveTo(x, y);
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    // The start is saved first, so the backend gets both ends while PenPos already reads the end.
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    DoLine(from, penPos_);
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    DoRectangle(x1, y1, x2, y2);
}

void TCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h)
{
    DoRoundRect(x1, y1, x2, y2, w, h);
}

void TCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A clear brush or a rectangle of no width or height reaches no backend; the shape calls above
    // pass everything through.
    if (brush_.Style != bsClear && x1 != x2 && y1 != y2)
        DoFillRect(x1, y1, x2, y2);
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    DoEllipse(x1, y1, x2, y2);
}

void TCanvas::Polygon(std::span<const QPoint> points)
{
    if (!points.empty())
        DoPolygon(points);
}

void TCanvas::Polyline(std::span<const QPoint> points)
{
    if (points.size() >= 2)
        DoPolyline(points);
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString &text)
{
    if (!text.isEmpty())
        DoTextOut(x, y, text);
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage &image)
{
    // Drawn as a stretch onto a rectangle of the image's own size, so no scaling occurs.
    if (!image.isNull())
        DoStretchDraw(x, y, x + image.width(), y + image.height(), image);
}

void TCanvas::StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image)
{
    if (!image.isNull() && x1 != x2 && y1 != y2)
        DoStretchDraw(x1, y1, x2, y2, image);
}

QFontMetrics TCanvas::FontMetrics() const
{
    const QPaintDevice *device = MeasureDevice();
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    // The cached metrics are rebuilt when the font, the device or its resolution differs; a null
    // device counts as 0 dpi on both axes.
    if (!metrics_ || !(metricsFont_ == font_) || metricsDevice_ != device || metricsDpiX_ != dpiX ||
        metricsDpiY_ != dpiY) {
        // QFontMetrics takes a non-const device but only reads its resolution.
        metrics_.emplace(font_.ToQFont(), const_cast<QPaintDevice *>(device));
        metricsFont_ = font_;
        metricsDevice_ = device;
        metricsDpiX_ = dpiX;
        metricsDpiY_ = dpiY;
    }
    return *metrics_;
}

int32_t TCanvas::TextWidth(const QString &text) const
{
    return FontMetrics().horizontalAdvance(text);
}

// Every text has the same height, the font's cell height.
int32_t TCanvas::TextHeight(const QString & /*text*/) const
{
    return FontMetrics().height();
}

// Painter backends need no move, so by default nothing happens.
void TCanvas::DoMoveTo(int32_t, int32_t) {}

void TCanvas::Changed(TCanvasChange) {}

QColor TCanvas::Resolve(TColor color)
{
    // System colour tokens become plain RGB before the QColor is made.
    return ColorToQColor(ColorToRGB(color));
}

const QPaintDevice *MeasureDeviceAt(int dpi)
{
    // Each image lives for the rest of the program, so the same dpi always returns the same
    // pointer and the metrics cache, which compares device pointers, keeps its hits.
    static std::map<int, std::unique_ptr<QImage>> devices;
    auto &device = devices[dpi];
    if (!device) {
        device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        // 96 dpi gives 96 / 0.0254 + 0.5, about 3780.03, so 3780 dots per metre; the image reads
        // this back as its logical dpi.
        const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
        device->setDotsPerMeterX(dotsPerMeter);
        device->setDotsPerMeterY(dotsPerMeter);
    }
    return device.get();
}
