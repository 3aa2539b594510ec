// TSurfaceSeries: the grid, its colour modes and its quads.
#include "plotwindows/chart/SurfaceSeries.h"

#include "graph/GraphFloatText.h"
#include "graph/GraphPalettes.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr int RainbowPalette = 0;
constexpr int LegendValueCount = 10;

TColor Blend(TColor from, TColor to, double t)
{
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return RGBColor(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                    channel(GetBValue(from), GetBValue(to)));
}

} // namespace

TSurfaceSeries::TSurfaceSeries()
{
    Title = QStringLiteral("Surface");
}

void TSurfaceSeries::SetNumXValues(int n)
{
    numX_ = std::max(1, n);
    Clear();
}

void TSurfaceSeries::SetNumZValues(int n)
{
    numZ_ = std::max(1, n);
    Clear();
}

void TSurfaceSeries::AddXYZ(double x, double y, double z, const QString &label, TColor color)
{
    points_.push_back({x, y, z, label, color});
    Changed();
}

void TSurfaceSeries::Clear()
{
    points_.clear();
    Changed();
}

void TSurfaceSeries::FillSampleValues()
{
    constexpr int n = 15;
    numX_ = numZ_ = n;
    points_.clear();
    const double w = 2 * std::numbers::pi / 14;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            points_.push_back({double(i), std::sin(w * (i - 1)) * std::cos(w * (j - 1)), double(j), {}, 0});
    Changed();
}

void TSurfaceSeries::Attached()
{
    if (TChart *chart = ParentChart()) {
        chart->BottomAxis.LabelsFromMinimum = true;
        chart->DepthAxis.LabelsFromMinimum = true;
    }
}

bool TSurfaceSeries::Range(double TSurfacePoint::*field, double &low, double &high) const
{
    if (points_.empty())
        return false;
    const auto [a, b] = std::minmax_element(points_.begin(), points_.end(),
                                            [field](const auto &p, const auto &q) { return p.*field < q.*field; });
    low = (*a).*field;
    high = (*b).*field;
    return true;
}

bool TSurfaceSeries::BottomRange(double &low, double &high) const { return Range(&TSurfacePoint::X, low, high); }
bool TSurfaceSeries::LeftRange(double &low, double &high) const { return Range(&TSurfacePoint::Y, low, high); }
bool TSurfaceSeries::DepthRange(double &low, double &high) const { return Range(&TSurfacePoint::Z, low, high); }

TColor TSurfaceSeries::ValueColor(double v) const
{
    double low = 0, high = 0;
    if (!LeftRange(low, high))
        return SeriesColor;
    return ValueColorIn(v, low, high);
}

TColor TSurfaceSeries::ValueColorIn(double v, double low, double high) const
{
    if (!(UseColorRange || UsePalette))
        return SeriesColor;
    const double t = high > low ? std::clamp((v - low) / (high - low), 0.0, 1.0) : 0.0;
    if (UsePalette) {
        const int steps = std::max(1, PaletteSteps);
        const int band = std::min(steps - 1, int(t * steps));
        const int index = steps == 1 ? 0 : int(std::lround(band * 255.0 / (steps - 1)));
        return PaletteEntry(RainbowPalette, index);
    }
    return Blend(StartColor, EndColor, t);
}

std::vector<TLegendItem> TSurfaceSeries::ValueLegend() const
{
    double low = 0, high = 0;
    if (!LeftRange(low, high))
        return {};
    if (!(UseColorRange || UsePalette))
        return {{Title, SeriesColor}};
    // Highest value first, as the colours climb.
    const int count = UsePalette ? std::max(1, PaletteSteps) : LegendValueCount;
    std::vector<TLegendItem> items;
    for (int k = count - 1; k >= 0; --k) {
        const double v = count == 1 ? low : low + (high - low) * k / (count - 1);
        items.push_back({QString::fromStdString(GraphFloatText::General(v, 7, 0)),
                         ValueColor(count == 1 ? low : low + (high - low) * (k + 0.5) / count)});
    }
    return items;
}

void TSurfaceSeries::AddFaces(TChartPainter &painter) const
{
    if (points_.empty())
        return;
    // The grid's columns and rows by their X and Z values, in order.
    std::map<double, int> columns, rows;
    for (const TSurfacePoint &p : points_) {
        columns.emplace(p.X, 0);
        rows.emplace(p.Z, 0);
    }
    int index = 0;
    for (auto &c : columns)
        c.second = index++;
    index = 0;
    for (auto &r : rows)
        r.second = index++;
    const int nx = int(columns.size()), nz = int(rows.size());
    std::vector<const TSurfacePoint *> grid(std::size_t(nx) * nz, nullptr);
    for (const TSurfacePoint &p : points_)
        grid[std::size_t(columns[p.X]) * nz + rows[p.Z]] = &p;

    double low = 0, high = 0;
    LeftRange(low, high);
    TCanvasPen pen = Pen;
    if (WireFrame)
        pen.Style = psSolid;
    for (int i = 0; i + 1 < nx; ++i) {
        for (int j = 0; j + 1 < nz; ++j) {
            const TSurfacePoint *c[4] = {grid[std::size_t(i) * nz + j], grid[std::size_t(i + 1) * nz + j],
                                         grid[std::size_t(i + 1) * nz + j + 1], grid[std::size_t(i) * nz + j + 1]};
            if (!c[0] || !c[1] || !c[2] || !c[3])
                continue;
            TChartFace &face =
                painter.AddFace({QPointF(painter.MapX(c[0]->X), painter.MapY(c[0]->Y)),
                                 QPointF(painter.MapX(c[1]->X), painter.MapY(c[1]->Y)),
                                 QPointF(painter.MapX(c[2]->X), painter.MapY(c[2]->Y)),
                                 QPointF(painter.MapX(c[3]->X), painter.MapY(c[3]->Y))},
                                {painter.MapZ(c[0]->Z), painter.MapZ(c[1]->Z), painter.MapZ(c[2]->Z),
                                 painter.MapZ(c[3]->Z)});
            const double mean = (c[0]->Y + c[1]->Y + c[2]->Y + c[3]->Y) / 4;
            face.Brush = {ValueColorIn(mean, low, high), WireFrame ? bsClear : bsSolid};
            face.Pen = pen;
            face.Outline = WireFrame || PenVisible;
        }
    }
}
