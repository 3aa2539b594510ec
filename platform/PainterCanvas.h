#pragma once
// TPainterCanvas: the canvas drawn by QPainter on the screen's back-buffer image, a printer or a PDF file.

#include "platform/Canvas.h"

#include <QPainter>

#include <memory>

class QPrinter;

class TPainterCanvas : public TCanvas
{
public:
    // The screen's back buffer: raster operations draw exactly.
    explicit TPainterCanvas(QImage *image);
    // A printer or PDF file: the job starts with the first drawing call and
    // ends with EndPaint or the canvas.
    explicit TPainterCanvas(QPrinter *printer);
    ~TPainterCanvas() override;

    // Ends the painter; state is kept and the next drawing call begins again.
    // Call it before the image is replaced or resized.
    void EndPaint();
    // The painter, begun on demand; null when the device cannot be painted.
    QPainter *Painter();
    QPaintDevice *Device() const { return device_; }

    // Lines along a row or column and single pixels are stored straight into
    // a 32-bit back buffer where that gives the painter's own pixels; off,
    // everything goes through the painter (tests compare the two). These two
    // are all the hand-set pixels there are: a paint that must be faster draws
    // fewer segments above the canvas rather than rasterising more here.
    void SetDirectWrites(bool value)
    {
        directWrites_ = value;
        ForgetDirect();
    }

    int LogicalDpiX() const override;
    int LogicalDpiY() const override;
    bool HasRasterOps() const override { return rasterOps_; }

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DoRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h) override;
    void DoFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DoEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DoPolygon(std::span<const QPoint> points) override;
    void DoPolyline(std::span<const QPoint> points) override;
    void DoSetPixel(int32_t x, int32_t y, TColor rgb) override;
    void DoTextOut(int32_t x, int32_t y, const QString &text) override;
    void DoStretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image) override;
    void Changed(TCanvasChange what) override;
    const QPaintDevice *MeasureDevice() const override { return device_; }

private:
    // The painter with the clip in force and the pen, brush and mode for a
    // shape; null when nothing can be drawn (pen mode "no operation").
    QPainter *ShapePainter(bool withPen, bool withBrush);
    struct PenState;
    // The Qt pen of a pen state that is on.
    QPen QtPen(const PenState &state) const;
    // A width of this device in pixels of the screen, rounded.
    int RoundToScreen(int width) const;
    // The dash pattern of a style for a pen `width` pixels wide (Qt counts
    // patterns in widths), as long on this device as on the screen.
    QList<qreal> ScaledPattern(TPenStyle style, int width) const;
    QPainter *CopyPainter();
    // The painter with the clip in force; its pen, brush and mode are those
    // last set through ShapePainter while shapeStateValid_ holds.
    QPainter *ActivePainter();
    // Whether pixels may be stored into the back buffer directly (a 32-bit
    // image painted without a transformation, the clip one rectangle or
    // none); directPixels_ then names the buffer and the rectangle.
    bool DirectPixels(QPainter *p);
    // A thin solid copy-mode line along a row or column stored directly, as
    // the canvas's contract for lines says; false when it is the painter's
    // to draw.
    bool StoreAxisLine(QPoint from, QPoint to);
    // The next direct write asks DirectPixels again.
    void ForgetDirect() { directPixels_ = {}; }

    // What ShapePainter last handed to the painter, so that a run of shapes
    // drawn alike sets the painter up once, and a run that differs in the
    // fill alone (a surface's cells) sets the brush alone.
    struct PenState
    {
        QColor Color;
        int Width = 0;
        TPenStyle Style = psSolid;
        bool On = false;
        QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
        bool operator==(const PenState &) const = default;
    };
    struct BrushState
    {
        QRgb Color = 0; // with the brush's opacity as alpha
        bool On = false;
        bool operator==(const BrushState &) const = default;
    };
    PenState penState_;
    BrushState brushState_;
    bool shapeStateValid_ = false;
    // The pen and brush that gave those states: the same again with plain
    // colours needs no new set-up.
    TCanvasPen shapePen_;
    TCanvasBrush shapeBrush_;
    bool shapeWithPen_ = false, shapeWithBrush_ = false;
    bool directWrites_ = true;

    QPaintDevice *device_;
    bool rasterOps_;
    // Device pixels per pixel of the screen for dash patterns: 1 on the
    // screen's image, the resolution over 96 dpi on a printer.
    double dashScale_ = 1;
    std::unique_ptr<QPainter> painter_;
    bool clipDirty_ = true;
    // The clip as one rectangle, when it is one, for single pixels.
    QRect clipRect_;
    bool clipIsRect_ = false;
};
