// TSurfaceSeries: the grid, its colour modes and its quads.
#include "plotwindows/chart/SurfaceSeries.h"

#include "graph/GraphFloatText.h"
#include "graph/GraphPalettes.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// The palette number that ValueColorIn passes to PaletteEntry.
constexpr int RainbowPalette = 0;
// How many entries a colour-range legend has when no palette gives the count.
constexpr int LegendValueCount = 10;

TColor Blend(TColor from, TColor to, double t)
{
    // Each channel moves in a straight line from `from` at t = 0 to `to` at t = 1; half way from 0
    // to 255 rounds to 128.
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return RGBColor(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                    channel(GetBValue(from), GetBValue(to)));
}

} // namespace

// Kept until DataChanged drops it, and found again on the next call of Extents.
struct TSurfaceSeries::TExtents
{
    bool Any = false;
    // Lowest and highest X, Y and Z.
    double Low[3] = {0, 0, 0};
    double High[3] = {0, 0, 0};
};

// The grid's columns and rows are the points' distinct X and Z values in
// order; a place of the grid holds the last point given there.
struct TSurfaceSeries::TGridIndex
{
    // The columns' X values and the rows' Z values.
    std::vector<double> ColumnX;
    std::vector<double> RowZ;
    // Which places (column * rows + row) hold a point, and its value.
    std::vector<uint8_t> Placed;
    std::vector<double> Values;
    // The cells that have a point at each of their four corners, by the
    // place of their first corner, column after column.
    std::vector<uint32_t> Cells;
    // The mean value of each of those cells' corners.
    std::vector<double> CellValues;
};

// Cell colours are kept while the settings they were found with stay the same; a change of data
// drops them in DataChanged.
struct TSurfaceSeries::TCellFills
{
    // The colour settings they were found with.
    bool UseColorRange;
    bool UsePalette;
    int PaletteSteps;
    TColor StartColor, EndColor, SeriesColor;
    std::vector<TColor> ByCorner;

    // Every setting that ValueColorIn reads is compared here; the value range changes only with
    // the data, which drops the cache anyway.
    bool FoundWith(const TSurfaceSeries &s) const
    {
        return UseColorRange == s.UseColorRange && UsePalette == s.UsePalette && PaletteSteps == s.PaletteSteps &&
               StartColor == s.StartColor && EndColor == s.EndColor && SeriesColor == s.SeriesColor;
    }
};

TSurfaceSeries::TSurfaceSeries()
{
    Title = QStringLiteral("Surface");
}

void TSurfaceSeries::SetNumXValues(int n)
{
    // Fewer than 1 is held at 1, and the points are cleared.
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
    DataChanged();
}

void TSurfaceSeries::Clear()
{
    points_.clear();
    DataChanged();
}

// All three caches are built from points_; resetting them here keeps the next paint from using the
// old data.
void TSurfaceSeries::DataChanged()
{
    extents_.reset();
    index_.reset();
    fills_.reset();
    Changed();
}

void TSurfaceSeries::FillSampleValues()
{
    constexpr int n = 15;
    numX_ = numZ_ = n;
    points_.clear();
    // With i and j from 1 to 15, w · (i - 1) runs from 0 to 2π, one full wave each way across the
    // 15 × 15 grid.
    const double w = 2 * std::numbers::pi / 14;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            points_.push_back({double(i), std::sin(w * (i - 1)) * std::cos(w * (j - 1)), double(j), {}, 0});
    DataChanged();
}

void TSurfaceSeries::Attached()
{
    // The surface's X and Z values are columns and rows, so those axes count their labels from the
    // minimum.
    if (TChart *chart = ParentChart()) {
        chart->BottomAxis.LabelsFromMinimum = true;
        chart->DepthAxis.LabelsFromMinimum = true;
    }
}

const TSurfaceSeries::TExtents &TSurfaceSeries::Extents() const
{
    if (!extents_) {
        auto extents = std::make_shared<TExtents>();
        extents->Any = !points_.empty();
        if (extents->Any) {
            // Member pointers let one loop find the low and high of X, Y and Z alike.
            const double TSurfacePoint::*fields[3] = {&TSurfacePoint::X, &TSurfacePoint::Y, &TSurfacePoint::Z};
            for (int f = 0; f < 3; ++f) {
                const double TSurfacePoint::*field = fields[f];
                const auto [a, b] = std::minmax_element(
                    points_.begin(), points_.end(), [field](const auto &p, const auto &q) { return p.*field < q.*field; });
                extents->Low[f] = (*a).*field;
                extents->High[f] = (*b).*field;
            }
        }
        extents_ = std::move(extents);
    }
    return *extents_;
}

bool TSurfaceSeries::Range(double TSurfacePoint::*field, double &low, double &high) const
{
    const TExtents &extents = Extents();
    if (!extents.Any)
        return false;
    // Turns the member pointer into the index used by TExtents.
    const int f = field == &TSurfacePoint::X ? 0 : field == &TSurfacePoint::Y ? 1 : 2;
    low = extents.Low[f];
    high = extents.High[f];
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
    // t is the value's share of the range, clamped to [0, 1]; when the range is empty or reversed
    // every value takes t = 0.
    const double t = high > low ? std::clamp((v - low) / (high - low), 0.0, 1.0) : 0.0;
    if (UsePalette) {
        const int steps = std::max(1, PaletteSteps);
        // For example, 4 steps and t = 0.6 give band 2 and a palette index of lround(2 · 255 / 3)
        // = 170; t = 1 stays in the last band.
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
        // With low 0, high 9 and 10 entries, the labels run 9, 8, …, 0.
        const double v = count == 1 ? low : low + (high - low) * k / (count - 1);
        // The colour is taken half a band up from the label's value, the middle of the band it
        // names; the top entry's colour is at 9.5 / 10 of the range.
        items.push_back({QString::fromStdString(GraphFloatText::General(v, 7, 0)),
                         ValueColor(count == 1 ? low : low + (high - low) * (k + 0.5) / count)});
    }
    return items;
}

namespace {

// The distinct values of one coordinate in ascending order, and the place of
// each point's value among them. Points come column by column: most values
// were seen a moment ago, and a point's place is most often its
// predecessor's or the next one; those are tried before a search.
class TDistinctValues
{
public:
    // NaN equals nothing, so an empty slot never matches a value.
    TDistinctValues() { recent_.fill(std::numeric_limits<double>::quiet_NaN()); }
    // Notes a value (not a NaN).
    void Add(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // The top 12 bits of the product pick one of 4096 slots. A value that meets itself in its
        // slot is not stored again; a miss stores it even if seen before, so values_ can hold
        // duplicates until Sort.
        double &recent = recent_[std::size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - RecentBits))];
        if (recent == v)
            return;
        recent = v;
        values_.push_back(v);
    }
    // After the last Add.
    void Sort()
    {
        std::sort(values_.begin(), values_.end());
        // Sorting and then erasing repeats leaves each value once, in ascending order.
        values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
    }
    int Count() const { return int(values_.size()); }
    const std::vector<double> &Values() const { return values_; }
    // Called only after Sort, and only with a value that was added; otherwise lower_bound would
    // give where the value would go.
    int PlaceOf(double v)
    {
        // Tries the last place found and the one after it; guesses past the end are skipped.
        for (const int guess : {last_, last_ + 1})
            if (guess < Count() && values_[std::size_t(guess)] == v)
                return last_ = guess;
        last_ = int(std::lower_bound(values_.begin(), values_.end(), v) - values_.begin());
        return last_;
    }

private:
    static constexpr int RecentBits = 12;
    std::array<double, std::size_t(1) << RecentBits> recent_;
    std::vector<double> values_;
    int last_ = 0;
};

} // namespace

const TSurfaceSeries::TGridIndex &TSurfaceSeries::GridIndex() const
{
    if (index_)
        return *index_;
    auto index = std::make_shared<TGridIndex>();
    // A point whose X or Z is not a number has no place on the grid.
    auto placed = [](const TSurfacePoint &p) { return !std::isnan(p.X) && !std::isnan(p.Z); };
    TDistinctValues columns, rows;
    for (const TSurfacePoint &p : points_)
        if (placed(p)) {
            columns.Add(p.X);
            rows.Add(p.Z);
        }
    columns.Sort();
    rows.Sort();
    const int nx = columns.Count(), nz = rows.Count();
    index->ColumnX = columns.Values();
    index->RowZ = rows.Values();
    const std::size_t places = std::size_t(nx) * std::size_t(nz);
    index->Placed.assign(places, 0);
    index->Values.assign(places, 0);
    for (const TSurfacePoint &p : points_) {
        if (!placed(p))
            continue;
        // A place is column · nz + row; a later point at the same place overwrites an earlier one.
        const std::size_t k = std::size_t(columns.PlaceOf(p.X)) * nz + std::size_t(rows.PlaceOf(p.Z));
        index->Placed[k] = 1;
        index->Values[k] = p.Y;
    }
    // The max with 0 keeps the count from going negative when there are no columns or no rows.
    const std::size_t cells = std::size_t(std::max(nx - 1, 0)) * std::size_t(std::max(nz - 1, 0));
    index->Cells.reserve(cells);
    index->CellValues.reserve(cells);
    const uint8_t *at = index->Placed.data();
    const double *y = index->Values.data();
    for (int i = 0; i + 1 < nx; ++i) {
        for (int j = 0; j + 1 < nz; ++j) {
            const std::size_t k = std::size_t(i) * nz + j;
            // The same corners in the same order as TChartGrid's with Stride = nz: with nz = 3 and
            // k = 1, they are 1, 4, 5 and 2.
            const std::size_t c[4] = {k, k + nz, k + nz + 1, k + 1};
            if (!at[c[0]] || !at[c[1]] || !at[c[2]] || !at[c[3]])
                continue;
            index->Cells.push_back(uint32_t(k));
            index->CellValues.push_back((y[c[0]] + y[c[1]] + y[c[2]] + y[c[3]]) / 4);
        }
    }
    index_ = std::move(index);
    return *index_;
}

const std::vector<TColor> &TSurfaceSeries::CellFills() const
{
    // The fills are reused only while the colour settings are the ones they were found with.
    if (fills_ && fills_->FoundWith(*this))
        return fills_->ByCorner;
    const TGridIndex &index = GridIndex();
    auto fills = std::make_shared<TCellFills>(
        TCellFills{UseColorRange, UsePalette, PaletteSteps, StartColor, EndColor, SeriesColor, {}});
    double low = 0, high = 0;
    // If the series has no points, the index is empty and no colour is read.
    LeftRange(low, high);
    // Only the entries at the cells' first corners are set; the others keep a default colour that
    // no cell reads.
    fills->ByCorner.resize(index.Placed.size());
    for (std::size_t c = 0; c < index.Cells.size(); ++c)
        fills->ByCorner[index.Cells[c]] = ValueColorIn(index.CellValues[c], low, high);
    fills_ = std::move(fills);
    return fills_->ByCorner;
}

void TSurfaceSeries::AddFaces(TChartPainter &painter) const
{
    const TGridIndex &index = GridIndex();
    if (index.Cells.empty())
        return;
    TChartGrid grid = painter.NewGrid();
    // A column's points share their X, a row's their Z: those are mapped
    // once for all of them.
    const std::size_t nx = index.ColumnX.size(), nz = index.RowZ.size();
    // One mapping per column and one per row, instead of one for each of the nx · nz points.
    std::vector<double> x(nx), z(nz);
    for (std::size_t i = 0; i < nx; ++i)
        x[i] = painter.MapX(index.ColumnX[i]);
    for (std::size_t j = 0; j < nz; ++j)
        z[j] = painter.MapZ(index.RowZ[j]);
    grid.Stride = int(nz);
    grid.Corners.resize(nx * nz);
    grid.Depths.resize(nx * nz);
    // k walks the places in the index's column-by-row order, so it matches Placed and Values.
    for (std::size_t i = 0, k = 0; i < nx; ++i) {
        for (std::size_t j = 0; j < nz; ++j, ++k) {
            // An empty place keeps a default corner; no cell uses it, since every cell has all
            // four of its corners placed.
            if (!index.Placed[k])
                continue;
            const TChartPixel pixel = painter.Pixel(x[i], painter.MapY(index.Values[k]), z[j]);
            grid.Corners[k] = pixel.Pixel;
            grid.Depths[k] = pixel.Depth;
        }
    }
    // Cells and Colors are spans into the series' cached index and fills; they stay valid only
    // until DataChanged or a change of colour settings replaces those, so neither may happen
    // before the painter has painted the grid.
    grid.Cells = index.Cells;
    grid.Colors = CellFills();
    // A wire frame has no fill; its pen is made solid and its outline drawn even when the pen is
    // set invisible.
    grid.BrushStyle = WireFrame ? bsClear : bsSolid;
    grid.Pen = Pen;
    if (WireFrame)
        grid.Pen.Style = psSolid;
    grid.Outline = WireFrame || PenVisible;
    painter.AddGrid(std::move(grid));
}
