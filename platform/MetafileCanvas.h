#pragma once
// TMetafileCanvas: the canvas that writes its calls as EMF or WMF records.

#include "platform/Canvas.h"

#include <QByteArray>

#include <memory>

enum class TMetafileFormat : uint8_t { Emf, Wmf };

// Records are built with libuemf and held in memory; the file is written
// whole through SafeFile. The metafile has no reference device: it reports
// 96 dpi, as the screen, so text and line widths keep their screen sizes.
class TMetafileCanvas : public TCanvas
{
public:
    // A picture of width x height pixels.
    TMetafileCanvas(TMetafileFormat format, int32_t width, int32_t height);
    ~TMetafileCanvas() override;

    TMetafileFormat Format() const;
    // The complete file: header with its size and counts, the records and
    // the end-of-file record.
    QByteArray Bytes() const;
    bool SaveToFile(const QString &path, QString *error = nullptr) const;

    int LogicalDpiX() const override { return 96; }
    int LogicalDpiY() const override { return 96; }
    bool HasRasterOps() const override { return true; }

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
    // Clip, pen and raster operation, and brush brought up to the canvas's state.
    void Prepare(bool withPen, bool withBrush);

    class Writer;
    std::unique_ptr<Writer> writer_;
};
