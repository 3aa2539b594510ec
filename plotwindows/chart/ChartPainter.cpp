// TChartPainter: axis maps and the painter's order of the chart's faces.
#include "plotwindows/chart/ChartPainter.h"

#include "plotwindows/chart/Chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The mean depth of a face's corners, summed in their order.
template <typename Depths>
double MeanDepth(const Depths &depths, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += depths(i);
    return n ? sum / double(n) : 0;
}

// A key's Ref names a grid cell by its number, or a face of faces_ by its
// place with this bit set.
constexpr uint32_t FaceRef = 0x80000000u;

uint64_t FarFirstKey(double depth)
{
    // -0 and 0 are the same depth.
    depth += 0.0;
    uint64_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    constexpr uint64_t sign = uint64_t(1) << 63;
    // Doubles in ascending order as unsigned integers, then turned round:
    // the farthest face comes first.
    bits = (bits & sign) ? ~bits : bits | sign;
    return ~bits;
}

// Sorts by key, keeping the order of equal keys (a least-significant-digit
// radix sort: a grid has a face for every cell of a large surface).
void SortKeys(std::vector<TChartDepthKey> &keys, std::vector<TChartDepthKey> &sorted)
{
    constexpr int DigitBits = 11;
    constexpr int Digits = (64 + DigitBits - 1) / DigitBits;
    constexpr uint32_t Buckets = 1u << DigitBits;
    std::vector<std::array<uint32_t, Buckets>> counts(Digits);
    for (auto &c : counts)
        c.fill(0);
    for (const TChartDepthKey &k : keys)
        for (int d = 0; d < Digits; ++d)
            ++counts[std::size_t(d)][(k.Key >> (d * DigitBits)) & (Buckets - 1)];
    sorted.resize(keys.size());
    for (int d = 0; d < Digits; ++d) {
        auto &count = counts[std::size_t(d)];
        const int shift = d * DigitBits;
        // A digit that every key shares moves nothing.
        if (count[(keys.empty() ? 0 : keys.front().Key >> shift) & (Buckets - 1)] == keys.size())
            continue;
        uint32_t start = 0;
        for (uint32_t &c : count) {
            const uint32_t n = c;
            c = start;
            start += n;
        }
        for (const TChartDepthKey &k : keys)
            sorted[count[(k.Key >> shift) & (Buckets - 1)]++] = k;
        keys.swap(sorted);
    }
}

} // namespace

TChartPainter::TChartPainter(const TChart &chart, TCanvas &canvas, const TChartProjection &projection,
                             const QRect &boxRect)
    : chart_(chart), canvas_(canvas), projection_(projection), boxRect_(boxRect),
      memory_(chart.paintMemory_ ? std::move(chart.paintMemory_) : std::make_unique<TChartPaintMemory>())
{
    chart.AxisRange(chart.BottomAxis, xLow_, xHigh_);
    chart.AxisRange(chart.LeftAxis, yLow_, yHigh_);
    chart.AxisRange(chart.DepthAxis, zLow_, zHigh_);
}

TChartPainter::~TChartPainter()
{
    // Memory far beyond this paint's needs goes: the chart shows less now.
    if (memory_->Keys.capacity() > 4 * std::max<std::size_t>(memory_->Keys.size(), 4096))
        return;
    chart_.paintMemory_ = std::move(memory_);
}

TChartGrid TChartPainter::NewGrid()
{
    TChartGrid grid;
    grid.Corners = std::move(memory_->Corners);
    grid.Depths = std::move(memory_->Depths);
    grid.Corners.clear();
    grid.Depths.clear();
    return grid;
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
    std::vector<double> depths;
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const TChartPixel p = Pixel(x[i], y[i], z[i]);
        face.Points.push_back(p.Pixel);
        depths.push_back(p.Depth);
    }
    face.Depth = MeanDepth([&depths](std::size_t i) { return depths[i]; }, n);
    if (!runs_.empty() && !runs_.back().Grid)
        ++runs_.back().Count;
    else
        runs_.push_back({false, faces_.size(), 1});
    faces_.push_back(std::move(face));
    return faces_.back();
}

void TChartPainter::AddGrid(TChartGrid grid)
{
    runs_.push_back({true, grids_.size(), grid.Cells.size()});
    grids_.push_back(std::move(grid));
}

void TChartPainter::DrawFace(const TChartFace &face)
{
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

void TChartPainter::Flush()
{
    // The faces in the order added, numbered: a grid's cells by their first
    // corners, the grids' corners one after another from 0; the others by
    // their place in faces_.
    std::vector<uint32_t> firstCorner(grids_.size() + 1, 0);
    std::size_t cells = 0;
    for (std::size_t g = 0; g < grids_.size(); ++g) {
        firstCorner[g + 1] = firstCorner[g] + uint32_t(grids_[g].Corners.size());
        cells += grids_[g].Cells.size();
    }
    std::vector<TChartDepthKey> &keys = memory_->Keys;
    keys.clear();
    keys.reserve(cells + faces_.size());
    for (const TRun &run : runs_) {
        if (!run.Grid) {
            for (std::size_t i = run.Index; i < run.Index + run.Count; ++i)
                keys.push_back({FarFirstKey(faces_[i].Depth), FaceRef | uint32_t(i), 0});
            continue;
        }
        const TChartGrid &grid = grids_[run.Index];
        const double *d = grid.Depths.data();
        const std::size_t s = std::size_t(grid.Stride);
        for (const uint32_t k : grid.Cells) {
            const double corners[4] = {d[k], d[k + s], d[k + s + 1], d[k + 1]};
            keys.push_back({FarFirstKey(MeanDepth([&corners](std::size_t i) { return corners[i]; }, 4)),
                            firstCorner[run.Index] + k, grid.Colors[k]});
        }
    }
    SortKeys(keys, memory_->Sorted);

    // A cell's grid and first corner.
    auto cellOf = [&firstCorner](uint32_t ref) {
        const std::size_t g =
            firstCorner.size() == 2
                ? 0
                : std::size_t(std::upper_bound(firstCorner.begin(), firstCorner.end(), ref) - firstCorner.begin() - 1);
        return std::pair{g, std::size_t(ref - firstCorner[g])};
    };
    // Faces drawn one after another lie far apart in a large grid: the
    // corners of a cell a few faces ahead are fetched meanwhile.
    constexpr std::size_t Ahead = 4;
    // The grid whose pen and brush style are in force, if any.
    std::size_t styled = grids_.size();
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (n + Ahead < keys.size() && !(keys[n + Ahead].Ref & FaceRef)) {
            const auto [g, k] = cellOf(keys[n + Ahead].Ref);
            const TChartGrid &grid = grids_[g];
            __builtin_prefetch(&grid.Corners[k]);
            __builtin_prefetch(&grid.Corners[k + std::size_t(grid.Stride)]);
        }
        const TChartDepthKey &key = keys[n];
        if (key.Ref & FaceRef) {
            DrawFace(faces_[key.Ref & ~FaceRef]);
            styled = grids_.size();
            continue;
        }
        const auto [g, k] = cellOf(key.Ref);
        const TChartGrid &grid = grids_[g];
        if (grid.BrushStyle == bsClear && !grid.Outline)
            continue;
        if (g != styled) {
            canvas_.SetBrush({key.Fill, grid.BrushStyle});
            TCanvasPen pen = grid.Pen;
            if (!grid.Outline)
                pen.Style = psClear;
            canvas_.SetPen(pen);
            styled = g;
        }
        const QPoint *c = grid.Corners.data();
        const std::size_t s = std::size_t(grid.Stride);
        const QPoint points[4] = {c[k], c[k + s], c[k + s + 1], c[k + 1]};
        canvas_.SetBrushColor(key.Fill);
        canvas_.Polygon(points);
    }
    // The first grid's corners serve the next paint's.
    if (!grids_.empty() && memory_->Corners.capacity() == 0) {
        memory_->Corners = std::move(grids_.front().Corners);
        memory_->Depths = std::move(grids_.front().Depths);
    }
    faces_.clear();
    grids_.clear();
    runs_.clear();
}
