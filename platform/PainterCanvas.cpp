// TPainterCanvas: the canvas's shapes, text and images through QPainter.
#include "platform/PainterCanvas.h"

#include <QFontMetrics>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Windows' dash patterns for thin pens, in pixels of the screen.
QList<qreal> dashPattern(TPenStyle style)
{
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// The screen's resolution, to which the dash patterns belong.
constexpr double ScreenDpi = 96;

QPainter::CompositionMode compositionMode(TPenMode mode)
{
    switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The box of a shape given with its right and bottom edge outside it.
QRect shapeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

} // namespace

TPainterCanvas::TPainterCanvas(QImage *image) : device_(image), rasterOps_(true) {}

TPainterCanvas::TPainterCanvas(QPrinter *printer)
    : device_(printer), rasterOps_(false),
      // A pattern of printer dots would be a few hundredths of an inch long
      // and read as a solid line: on paper the dashes keep their length.
      dashScale_(printer && printer->logicalDpiX() > ScreenDpi ? printer->logicalDpiX() / ScreenDpi : 1)
{
}

TPainterCanvas::~TPainterCanvas()
{
    EndPaint();
}

void TPainterCanvas::EndPaint()
{
    ForgetDirect();
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
}

QPainter *TPainterCanvas::Painter()
{
    // The caller may set the painter up as it likes, transformation included.
    shapeStateValid_ = false;
    ForgetDirect();
    return ActivePainter();
}

QPainter *TPainterCanvas::ActivePainter()
{
    if (!painter_) {
        if (!device_ || device_->width() <= 0 || device_->height() <= 0)
            return nullptr;
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(device_))
            return nullptr;
        painter_ = std::move(painter);
        clipDirty_ = true;
        shapeStateValid_ = false;
        ForgetDirect(); // the image may have a new size
    }
    if (clipDirty_) {
        if (ClipActive())
            painter_->setClipRegion(ClipRegion());
        else
            painter_->setClipping(false);
        clipDirty_ = false;
    }
    return painter_.get();
}

int TPainterCanvas::LogicalDpiX() const
{
    return device_ ? device_->logicalDpiX() : 96;
}

int TPainterCanvas::LogicalDpiY() const
{
    return device_ ? device_->logicalDpiY() : 96;
}

void TPainterCanvas::Changed(TCanvasChange what)
{
    if (what == TCanvasChange::Clip) {
        clipDirty_ = true;
        clipIsRect_ = ClipActive() && ClipRegion().rectCount() == 1;
        clipRect_ = clipIsRect_ ? ClipRegion().boundingRect() : QRect();
        ForgetDirect();
    }
}

QPainter *TPainterCanvas::ShapePainter(bool withPen, bool withBrush)
{
    const TCanvasPen &pen = Pen();
    if (pen.Mode == pmNop)
        return nullptr;
    QPainter *p = ActivePainter();
    if (!p)
        return nullptr;
    const TCanvasBrush &brush = Brush();
    // System colour tokens are resolved anew each time: the palette may
    // have changed.
    const bool penKnown = shapeStateValid_ && (pen.Color & clSystemColor) == 0 && withPen == shapeWithPen_ &&
                          pen == shapePen_;
    const bool brushKnown = shapeStateValid_ && (brush.Color & clSystemColor) == 0 &&
                            withBrush == shapeWithBrush_ && brush == shapeBrush_;
    if (penKnown && brushKnown)
        return p;
    // Pen modes that paint black or white paint the fill so as well.
    const bool blackOrWhite = pen.Mode == pmBlack || pen.Mode == pmWhite;
    const QRgb modeColor = pen.Mode == pmBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    if (!penKnown) {
        PenState state;
        state.Color = blackOrWhite ? QColor::fromRgb(modeColor) : Resolve(pen.Color);
        state.On = withPen && pen.Style != psClear;
        if (state.On) {
            // Wide pens draw solid, as they do on the screen; on paper "wide"
            // is what the width would be on the screen.
            state.Width = pen.Width <= 1 ? 0 : pen.Width;
            state.Style = pen.Width <= 1 || RoundToScreen(pen.Width) <= 1 ? pen.Style : psSolid;
        }
        state.Mode = rasterOps_ ? compositionMode(pen.Mode) : QPainter::CompositionMode_SourceOver;
        const bool sameLine = shapeStateValid_ && state.On == penState_.On &&
                              (!state.On || (state.Color == penState_.Color && state.Width == penState_.Width &&
                                             state.Style == penState_.Style));
        if (!sameLine)
            p->setPen(state.On ? QtPen(state) : QPen(Qt::NoPen));
        if (!shapeStateValid_ || state.Mode != penState_.Mode)
            p->setCompositionMode(state.Mode);
        penState_ = state;
    }
    {
        BrushState state;
        const QRgb rgb = blackOrWhite ? modeColor : ColorToOpaqueRgb(brush.Color);
        state.Color = (rgb & RGB_MASK) | (QRgb(brush.Opacity) << 24);
        state.On = withBrush && brush.Style == bsSolid;
        const bool sameFill = shapeStateValid_ && state.On == brushState_.On &&
                              (!state.On || state.Color == brushState_.Color);
        if (!sameFill)
            p->setBrush(state.On ? QBrush(QColor::fromRgba(state.Color)) : QBrush(Qt::NoBrush));
        brushState_ = state;
    }
    shapePen_ = pen;
    shapeBrush_ = brush;
    shapeWithPen_ = withPen;
    shapeWithBrush_ = withBrush;
    shapeStateValid_ = true;
    return p;
}

QPen TPainterCanvas::QtPen(const PenState &state) const
{
    QPen qpen(state.Color);
    if (state.Width == 0) {
        // The thinnest line: with flat caps it leaves out its upper end's
        // pixel, whichever way it runs.
        qpen.setWidth(0);
        qpen.setCapStyle(Qt::FlatCap);
        if (state.Style != psSolid)
            qpen.setDashPattern(ScaledPattern(state.Style, 1));
    } else if (state.Style != psSolid) {
        // A printer's thin line several dots wide: the pattern counts
        // in widths, and round caps would close the gaps.
        qpen.setWidth(state.Width);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setDashPattern(ScaledPattern(state.Style, state.Width));
    } else {
        qpen.setWidth(state.Width);
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}

int TPainterCanvas::RoundToScreen(int width) const
{
    return int(std::lround(width / dashScale_));
}

QList<qreal> TPainterCanvas::ScaledPattern(TPenStyle style, int width) const
{
    QList<qreal> pattern = dashPattern(style);
    for (qreal &length : pattern)
        length *= dashScale_ / width;
    return pattern;
}

QPainter *TPainterCanvas::CopyPainter()
{
    QPainter *p = ActivePainter();
    if (p) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (penState_.Mode != QPainter::CompositionMode_SourceOver)
            shapeStateValid_ = false;
    }
    return p;
}

void TPainterCanvas::DoLine(QPoint from, QPoint to)
{
    if (from == to)
        return;
    if ((from.x() == to.x() || from.y() == to.y()) && StoreAxisLine(from, to))
        return;
    if (QPainter *p = ShapePainter(true, false))
        p->drawLine(from, to);
}

bool TPainterCanvas::DirectPixels(QPainter *p)
{
    if (directPixels_.Bits)
        return true;
    // The device transform holds the world's and the image's pixel ratio:
    // on an image of finer pixels than the canvas' own the painter draws.
    if (!directWrites_ || !rasterOps_ || p->deviceTransform().type() != QTransform::TxNone ||
        (ClipActive() && !clipIsRect_))
        return false;
    auto *image = static_cast<QImage *>(device_);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The painter writes into the same buffer: it was detached when the
    // painter began.
    const QRect bounds = clipIsRect_ ? image->rect().intersected(clipRect_) : image->rect();
    directPixels_.Bits = reinterpret_cast<QRgb *>(const_cast<uchar *>(image->constBits()));
    directPixels_.Stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    directPixels_.Left = bounds.left();
    directPixels_.Top = bounds.top();
    directPixels_.Right = bounds.right();
    directPixels_.Bottom = bounds.bottom();
    return true;
}

// The painter's thin lines along a row or column set the pixels from the
// lower end up to, not including, the upper one, whichever way they run (the
// canvas's contract for lines): dense series draw most of their segments so.
bool TPainterCanvas::StoreAxisLine(QPoint from, QPoint to)
{
    const TCanvasPen &pen = Pen();
    if (pen.Mode != pmCopy || pen.Style != psSolid || pen.Width > 1)
        return false;
    QPainter *p = ActivePainter();
    if (!p)
        return true; // nothing can be drawn
    if (!DirectPixels(p))
        return false;
    const TDirectPixels &d = directPixels_;
    const QRgb value = ColorToOpaqueRgb(pen.Color);
    if (from.y() == to.y()) {
        const int32_t y = from.y();
        if (y < d.Top || y > d.Bottom)
            return true;
        const int32_t x1 = std::max(std::min(from.x(), to.x()), d.Left);
        const int32_t x2 = std::min(std::max(from.x(), to.x()) - 1, d.Right);
        QRgb *line = d.Bits + qsizetype(y) * d.Stride;
        for (int32_t x = x1; x <= x2; ++x)
            line[x] = value;
        return true;
    }
    const int32_t x = from.x();
    if (x < d.Left || x > d.Right)
        return true;
    const int32_t y1 = std::max(std::min(from.y(), to.y()), d.Top);
    const int32_t y2 = std::min(std::max(from.y(), to.y()) - 1, d.Bottom);
    for (int32_t y = y1; y <= y2; ++y)
        d.Bits[qsizetype(y) * d.Stride + x] = value;
    return true;
}

void TPainterCanvas::DoRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const QRect box = shapeBox(x1, y1, x2, y2);
    const TCanvasPen &pen = Pen();
    const TCanvasBrush &brush = Brush();
    // A thin outline in the fill's own colour makes one block with it (a
    // colour map's cell): filled at once. Drawn apart, a block of one pixel
    // would be lost (the painter outlines a rectangle of no size with
    // nothing), and on an image of finer pixels than the canvas' own, where
    // the thinnest line is narrower than a canvas pixel, a seam would be
    // left between outline and inside.
    if (rasterOps_ && brush.Style == bsSolid && brush.Opacity == 255 && pen.Style == psSolid &&
        pen.Width <= 1 && pen.Color == brush.Color) {
        if (QPainter *p = ShapePainter(false, true))
            p->drawRect(box.adjusted(0, 0, 1, 1));
        return;
    }
    const bool outlined = pen.Style != psClear;
    if (brush.Style == bsSolid) {
        // The inside only, so that a raster operation meets every pixel once.
        // Without an outline the fill ends one pixel short on the right and
        // bottom, as the platform's rectangles with a null pen always did.
        const QRect inside = outlined ? box.adjusted(1, 1, 0, 0) : box;
        if (inside.width() > 0 && inside.height() > 0) {
            if (QPainter *p = ShapePainter(false, true))
                p->drawRect(inside);
        }
    }
    if (outlined) {
        if (QPainter *p = ShapePainter(true, false))
            p->drawRect(box);
    }
}

void TPainterCanvas::DoRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h)
{
    QRect box = shapeBox(x1, y1, x2, y2);
    // Without an outline the fill ends two pixels short on the right and
    // bottom, one more than Rectangle's: the painter's fill of the box is one
    // short already.
    if (Pen().Style == psClear)
        box.adjust(0, 0, -1, -1);
    if (QPainter *p = ShapePainter(true, true))
        p->drawRoundedRect(box, w / 2.0, h / 2.0);
}

void TPainterCanvas::DoFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;
    if (QPainter *p = CopyPainter())
        p->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Resolve(Brush().Color));
}

void TPainterCanvas::DoEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (QPainter *p = ShapePainter(true, true))
        p->drawEllipse(shapeBox(x1, y1, x2, y2));
}

void TPainterCanvas::DoPolygon(std::span<const QPoint> points)
{
    if (QPainter *p = ShapePainter(true, true))
        p->drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
}

void TPainterCanvas::DoPolyline(std::span<const QPoint> points)
{
    if (QPainter *p = ShapePainter(true, false))
        p->drawPolyline(points.data(), int(points.size()));
}

void TPainterCanvas::DoSetPixel(int32_t x, int32_t y, TColor rgb)
{
    QPainter *p = ActivePainter();
    if (!p)
        return;
    // Dense series set most of their pixels one by one: once the buffer is
    // known, SetPixel stores them without this call.
    if (DirectPixels(p)) {
        const TDirectPixels &d = directPixels_;
        if (x >= d.Left && x <= d.Right && y >= d.Top && y <= d.Bottom)
            d.Bits[qsizetype(y) * d.Stride + x] = ColorToOpaqueRgb(rgb);
        return;
    }
    if ((p = CopyPainter()))
        p->fillRect(QRect(x, y, 1, 1), QColor::fromRgb(ColorToOpaqueRgb(rgb)));
}

void TPainterCanvas::DoTextOut(int32_t x, int32_t y, const QString &text)
{
    QPainter *p = CopyPainter();
    if (!p)
        return;
    const QFont font = Font().ToQFont();
    const QFontMetrics metrics = FontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    int dx = 0;
    switch (TextAlign() & TA_HORIZONTAL_MASK) {
    case TA_CENTER: dx = -width / 2; break;
    case TA_RIGHT: dx = -width; break;
    default: break;
    }
    int baseline = ascent;
    switch (TextAlign() & TA_VERTICAL_MASK) {
    case TA_BASELINE: baseline = 0; break;
    case TA_BOTTOM: baseline = ascent - height; break;
    default: break;
    }
    p->save();
    p->translate(x, y);
    if (Font().Escapement != 0)
        p->rotate(-Font().Escapement / 10.0);
    if (Brush().Style == bsSolid)
        p->fillRect(QRect(dx, baseline - ascent, width, height), Resolve(Brush().Color));
    p->setFont(font);
    p->setPen(Resolve(Font().Color));
    p->drawText(QPoint(dx, baseline), text);
    p->restore();
}

void TPainterCanvas::DoStretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image)
{
    QPainter *p = CopyPainter();
    if (!p)
        return;
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect target(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
    p->drawImage(target, image);
}
