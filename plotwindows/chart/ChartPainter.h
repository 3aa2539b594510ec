#pragma once
// TChartPainter: one paint of a chart: the canvas, the projection, the axis maps and the faces in painter's order.

#include "platform/Canvas.h"
#include "plotwindows/chart/ChartView.h"

#include <QLine>
#include <QPoint>

#include <vector>

class TChart;

// A line that lies on a face, in its own colour (each axis' grid has its own).
struct TChartFaceLine
{
    QLine Line;
    TColor Color;
};

// A flat piece of the scene: filled with its brush (unless clear), outlined
// with its pen (when it has one), then the lines that lie on it.
struct TChartFace
{
    std::vector<QPoint> Points;
    double Depth = 0;
    TCanvasBrush Brush;
    TCanvasPen Pen;
    bool Outline = true;
    std::vector<TChartFaceLine> Lines;
    // The lines' pen but for its colour, which each line brings.
    TCanvasPen LinePen;
};

class TChartPainter
{
public:
    TChartPainter(const TChart &chart, TCanvas &canvas, const TChartProjection &projection, const QRect &boxRect);

    const TChart &Chart() const { return chart_; }
    TCanvas &Canvas() const { return canvas_; }
    const TChartProjection &Projection() const { return projection_; }
    // The rectangle the box is fitted into.
    const QRect &BoxRect() const { return boxRect_; }

    // Axis values to box coordinates: x and y in [-1, 1], z in [-depth, depth].
    double MapX(double v) const { return Map(v, xLow_, xHigh_, 1); }
    double MapY(double v) const { return Map(v, yLow_, yHigh_, 1); }
    double MapZ(double v) const { return Map(v, zLow_, zHigh_, projection_.Depth()); }

    // A face with its corners in box coordinates; its depth is their mean.
    TChartFace &AddFace(std::initializer_list<QPointF> xy, std::initializer_list<double> z);
    TChartFace &AddFace(const std::vector<double> &x, const std::vector<double> &y, const std::vector<double> &z);
    // Paints the faces gathered so far, farthest first, and forgets them.
    void Flush();
    const std::vector<TChartFace> &Faces() const { return faces_; }

private:
    static double Map(double v, double low, double high, double half);

    const TChart &chart_;
    TCanvas &canvas_;
    const TChartProjection &projection_;
    QRect boxRect_;
    double xLow_, xHigh_, yLow_, yHigh_, zLow_, zHigh_;
    std::vector<TChartFace> faces_;
};
