#pragma once

// What a control draws as text, as the user reads it: the control renders
// onto a device that records every run of text with the point it starts at,
// in the control's own coordinates. A text cut with "…" is recorded cut.

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

struct TDrawnText
{
    QString Text;
    QPointF At;   // the start of its base line
    qreal Width;
};

class TTextRecorder : public QPaintDevice
{
public:
    explicit TTextRecorder(const QWidget &widget) : FSize(widget.size()), FDpi(widget.logicalDpiX()) {}

    QPaintEngine *paintEngine() const override { return &FEngine; }
    const QList<TDrawnText> &Texts() const { return FEngine.Texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmWidthMM: return FSize.width() * 254 / (10 * FDpi);
        case PdmHeightMM: return FSize.height() * 254 / (10 * FDpi);
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return FDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                FTransform = state.transform();
        }
        // Everything but text is drawn nowhere.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawRects(const QRect *, int) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            Texts.append({item.text(), FTransform.map(p), item.width()});
        }
        Type type() const override { return QPaintEngine::User; }

        QList<TDrawnText> Texts;

    private:
        QTransform FTransform;
    };

    QSize FSize;
    int FDpi;
    mutable TEngine FEngine;
};

// The texts `widget` draws, its children included.
inline QList<TDrawnText> DrawnTexts(QWidget &widget)
{
    TTextRecorder recorder(widget);
    widget.render(&recorder);
    return recorder.Texts();
}

// The texts drawn within `area` of `widget`.
inline QStringList DrawnTextsIn(QWidget &widget, const QRect &area)
{
    QStringList out;
    for (const TDrawnText &t : DrawnTexts(widget))
        if (area.contains(t.At.toPoint()))
            out << t.Text;
    return out;
}
