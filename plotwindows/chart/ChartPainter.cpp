// TChartPainter: axis maps and the painter's order of the chart's faces.
#include "plotwindows/chart/ChartPainter.h"

#include "plotwindows/chart/Chart.h"

#include <algorithm>

TChartPainter::TChartPainter(const TChart &chart, TCanvas &canvas, const TChartProjection &projection,
                             const QRect &boxRect)
    : chart_(chart), canvas_(canvas), projection_(projection), boxRect_(boxRect)
{
    chart.AxisRange(chart.BottomAxis, xLow_, xHigh_);
    chart.AxisRange(chart.LeftAxis, yLow_, yHigh_);
    chart.AxisRange(chart.DepthAxis, zLow_, zHigh_);
}

double TChartPainter::Map(double v, double low, double high, double half)
{
    if (high <= low)
        return 0;
    return ((v - low) / (high - low) * 2 - 1) * half;
}

TChartFace &TChartPainter::AddFace(std::initializer_list<QPointF> xy, std::initializer_list<double> z)
{
    std::vector<double> xs, ys, zs(z);
    for (const QPointF &p : xy) {
        xs.push_back(p.x());
        ys.push_back(p.y());
    }
    return AddFace(xs, ys, zs);
}

TChartFace &TChartPainter::AddFace(const std::vector<double> &x, const std::vector<double> &y,
                                   const std::vector<double> &z)
{
    TChartFace face;
    double depth = 0;
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const TProjected p = projection_.Project(x[i], y[i], z[i]);
        face.Points.emplace_back(int(std::lround(p.Screen.x())), int(std::lround(p.Screen.y())));
        depth += p.Depth;
    }
    face.Depth = n ? depth / double(n) : 0;
    faces_.push_back(std::move(face));
    return faces_.back();
}

void TChartPainter::Flush()
{
    // Stable, so faces of equal depth keep the order they were added in.
    std::stable_sort(faces_.begin(), faces_.end(),
                     [](const TChartFace &a, const TChartFace &b) { return a.Depth > b.Depth; });
    for (const TChartFace &face : faces_) {
        const bool fill = face.Brush.Style != bsClear;
        if (fill || face.Outline) {
            canvas_.SetBrush(face.Brush);
            TCanvasPen pen = face.Pen;
            if (!face.Outline)
                pen.Style = psClear;
            canvas_.SetPen(pen);
            canvas_.Polygon(face.Points);
        }
        if (!face.Lines.empty()) {
            TCanvasPen pen = face.LinePen;
            pen.Color = face.Lines.front().Color;
            canvas_.SetPen(pen);
            for (const auto &[line, color] : face.Lines) {
                if (color != pen.Color) {
                    pen.Color = color;
                    canvas_.SetPen(pen);
                }
                canvas_.MoveTo(line.x1(), line.y1());
                canvas_.LineTo(line.x2(), line.y2());
            }
        }
    }
    faces_.clear();
}
