#pragma once
// TChartPainter: one paint of a chart: the canvas, the projection, the axis maps and the faces in painter's order.

#include "platform/Canvas.h"
#include "plotwindows/chart/ChartView.h"

#include <QLine>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <span>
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

// A box point on the screen: its pixel and its depth.
struct TChartPixel
{
    QPoint Pixel;
    double Depth = 0;
};

// Four-cornered faces that share their corners, as the cells of a grid do,
// all drawn alike but for the colour of their fill. The cell whose first
// corner is k has the corners k, k + Stride, k + Stride + 1 and k + 1, in
// that order; its depth is their mean.
struct TChartGrid
{
    // Each corner's pixel and depth.
    std::vector<QPoint> Corners;
    std::vector<double> Depths;
    int Stride = 1;
    // The cells, by their first corners, and the fill of the cell at each
    // first corner: the caller's, kept until the faces are painted.
    std::span<const uint32_t> Cells;
    std::span<const TColor> Colors;
    TBrushStyle BrushStyle = bsSolid;
    TCanvasPen Pen;
    bool Outline = true;
};

// A face in the painter's order: its depth as a key (the farther, the
// smaller), which face it is, and a grid cell's fill.
struct TChartDepthKey
{
    uint64_t Key;
    uint32_t Ref;
    TColor Fill;
};

// The memory of a chart's paint, kept for the next one: a large surface
// takes tens of megabytes at every paint, and memory fresh from the system
// costs more to touch than drawing into it.
struct TChartPaintMemory
{
    std::vector<TChartDepthKey> Keys, Sorted;
    std::vector<QPoint> Corners;
    std::vector<double> Depths;
};

class TChartPainter
{
public:
    TChartPainter(const TChart &chart, TCanvas &canvas, const TChartProjection &projection, const QRect &boxRect);
    ~TChartPainter();
    TChartPainter(const TChartPainter &) = delete;
    TChartPainter &operator=(const TChartPainter &) = delete;

    const TChart &Chart() const { return chart_; }
    TCanvas &Canvas() const { return canvas_; }
    const TChartProjection &Projection() const { return projection_; }
    // The rectangle the box is fitted into.
    const QRect &BoxRect() const { return boxRect_; }

    // Axis values to box coordinates: x and y in [-1, 1], z in [-depth, depth].
    double MapX(double v) const { return Map(v, xLow_, xHigh_, 1); }
    double MapY(double v) const { return Map(v, yLow_, yHigh_, 1); }
    double MapZ(double v) const { return Map(v, zLow_, zHigh_, projection_.Depth()); }
    // A point in box coordinates on the screen, as the faces' corners stand.
    TChartPixel Pixel(double x, double y, double z) const
    {
        const TProjected p = projection_.Project(x, y, z);
        return {QPoint(RoundToPixel(p.Screen.x()), RoundToPixel(p.Screen.y())), p.Depth};
    }

    // A face with its corners in box coordinates; its depth is their mean.
    TChartFace &AddFace(std::initializer_list<QPointF> xy, std::initializer_list<double> z);
    TChartFace &AddFace(const std::vector<double> &x, const std::vector<double> &y, const std::vector<double> &z);
    // A grid to fill, its corners' lists empty (memory kept from the last
    // paint).
    TChartGrid NewGrid();
    // The cells of a grid, each a face as if added by AddFace in the order
    // of `Cells`.
    void AddGrid(TChartGrid grid);
    // Paints the faces gathered so far, farthest first (those of equal depth
    // in the order they were added), and forgets them.
    void Flush();

private:
    static double Map(double v, double low, double high, double half)
    {
        if (high <= low)
            return 0;
        return ((v - low) / (high - low) * 2 - 1) * half;
    }
    // A run of faces in the order added: some of faces_ or one grid.
    struct TRun
    {
        bool Grid;
        std::size_t Index; // first face, or the grid
        std::size_t Count;
    };
    void DrawFace(const TChartFace &face);

    const TChart &chart_;
    TCanvas &canvas_;
    const TChartProjection &projection_;
    QRect boxRect_;
    double xLow_, xHigh_, yLow_, yHigh_, zLow_, zHigh_;
    std::vector<TChartFace> faces_;
    std::vector<TChartGrid> grids_;
    std::vector<TRun> runs_;
    std::unique_ptr<TChartPaintMemory> memory_;
};
