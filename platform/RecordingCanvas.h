#pragma once
// TRecordingCanvas: a canvas that lists its drawing calls and state changes instead of drawing (tests).

#include "platform/Canvas.h"

#include <QStringList>

// Each call or change is one line: "Rectangle 1,2,3,4", "TextOut 5,6 abc",
// "PenColor 255", "PenMode 15", "TextAlign 24", "FontEscapement 900" ...
// A change lists only the fields that differ from before. Text is measured
// at 96 dpi, as on the screen.
class TRecordingCanvas : public TCanvas
{
public:
    explicit TRecordingCanvas(int dpi = 96);

    const QStringList &Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    int LogicalDpiX() const override { return dpi_; }
    int LogicalDpiY() const override { return dpi_; }
    bool HasRasterOps() const override { return rasterOps_; }
    void SetHasRasterOps(bool value) { rasterOps_ = value; }

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoMoveTo(int32_t x, int32_t y) override;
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
    const QPaintDevice *MeasureDevice() const override;

private:
    void Add(const QString &call) { calls_.append(call); }

    int dpi_;
    bool rasterOps_ = true;
    QStringList calls_;
    TCanvasPen lastPen_;
    TCanvasBrush lastBrush_;
    TCanvasFont lastFont_;
    uint32_t lastAlign_ = TA_LEFT | TA_TOP;
};
