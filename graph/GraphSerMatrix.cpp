// GraphSerMatrix: the matrix series' cells, markers, legend entries and painting.
#include "graph/GraphSerMatrix.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

TMatrixSeries::TMatrixSeries(TGraph *graph, int32_t nx, int32_t ny)
    : TSeries(graph, clRed, ssMatrix, QString())
{
    // Neither marker exists yet, so this call returns before MarkerCallCount is touched, and the
    // marker setters start out addressing the positive marker.
    SetMarkerStyle(2); // no marker yet: nothing happens
    CellLabels = std::make_unique<TStringMatrix>(nx, ny);
    PositiveMarker = std::make_unique<TMarker>(graph);
    NegativeMarker = std::make_unique<TMarker>(graph);
    PositiveMarker->Visible = true;
    NegativeMarker->Visible = true;
    Values.SetSize(nx, ny);
    Visible = true;
    // The info box is set to show the point's name and value rather than the series', and to use
    // the value name as the y name.
    if (graph && graph->Info) {
        TGraphInfo &info = *graph->Info;
        info.PointName = true;
        info.SeriesName = false;
        info.PointValue = true;
        info.SeriesValue = false;
        info.ValueNameAsYName = true;
    }
    auto *positive = new TLineLegend(graph);
    auto *negative = new TLineLegend(graph);
    // NegativeEntry has to be set before the two updates below, because UpdateLegendEntry tells
    // the entries apart by comparing with it.
    LegendEntry = positive;
    NegativeEntry = negative;
    UpdateLegendEntry(positive);
    UpdateLegendEntry(negative);
    if (graph && graph->Legend) {
        graph->Legend->AddEntry(positive);
        graph->Legend->AddEntry(negative);
        // From here the legend box holds both entries, and the destructor reads this flag to
        // choose between deleting them itself and going through the box.
        FEntriesInBox = true;
    }
    // These settings come after UpdateLegendEntry, so the entries keep the words Positive and
    // Negative and these marker looks until something refreshes them.
    PositiveMarker->FillColor = clRed;
    PositiveMarker->Style = 2;
    NegativeMarker->FillColor = clBlue;
    NegativeMarker->Style = 8;
    positive->Marker->FillColor = clRed;
    positive->Marker->Style = 2;
    positive->Marker->PenColor = clRed;
    negative->Marker->FillColor = clBlue;
    negative->Marker->Style = 8;
    negative->Marker->PenColor = clBlue;
    positive->Text = QStringLiteral("Positive");
    negative->Text = QStringLiteral("Negative");
    // Shading on and then off takes both entries out of the box and adds them back, so the series
    // ends unshaded with its entries held by the box.
    SetShaded(true);
    if (graph && graph->ColorLegends[0]) {
        graph->ColorLegends[0]->Layer = this;
        graph->ColorLegends[0]->Style = lsBottom;
    }
    fixAxes();
    SetShaded(false);
    ScaleByValues = true;
}

TMatrixSeries::~TMatrixSeries()
{
    // Both fields are cleared first so that the base destructor, which removes LegendEntry from
    // the box, finds nothing left to remove.
    TLegend *entries[2] = {LegendEntry, NegativeEntry};
    LegendEntry = nullptr;
    NegativeEntry = nullptr;
    TWLegend *box = Graph ? Graph->Legend.get() : nullptr;
    for (TLegend *entry : entries) {
        if (!entry)
            continue;
        // Entries outside the box belong to the series and are deleted here; entries in the box go
        // through the box, and only while it still lists them.
        if (!FEntriesInBox)
            delete entry;
        else if (box && box->IndexOfEntry(entry) >= 0)
            box->DeleteLegendEntry(box->IndexOfEntry(entry));
    }
    // A colour legend still bound to this series would keep pointing at a freed layer, so the
    // binding is dropped.
    if (Graph)
        for (auto &legend : Graph->ColorLegends)
            if (legend && legend->Layer == this)
                legend->Layer = nullptr;
}

void TMatrixSeries::fixAxes()
{
    if (!Graph)
        return;
    // Autoscaling is switched off so each axis keeps half a cell of margin: 4 columns give an x
    // axis from 0.5 to 4.5, with every cell centred on a whole number.
    auto fix = [](TAxis &axis, int32_t n) {
        axis.Minimum = 0.5;
        axis.AutoMin = false;
        axis.Maximum = n + 0.5;
        axis.AutoMax = false;
    };
    fix(*Graph->XAxis, Values.ColCount());
    fix(*Graph->YAxis, Values.RowCount());
}

void TMatrixSeries::Resize(int32_t nx, int32_t ny)
{
    Values.SetSize(nx, ny);
    // The labels are rebuilt, so earlier labels are lost.
    CellLabels = std::make_unique<TStringMatrix>(nx, ny);
    fixAxes();
}

TColor TMatrixSeries::GetColor()
{
    // The colour is read from the positive marker; Color is the answer only when that marker does
    // not exist.
    return PositiveMarker ? PositiveMarker->EffectiveFillColor() : Color;
}

void TMatrixSeries::SetColor(TColor value)
{
    // Only the positive marker's fill changes; Color and the legend entries are left as they are.
    if (PositiveMarker)
        PositiveMarker->FillColor = value;
}

long double TMatrixSeries::ZMin()
{
    return Values.Min();
}

long double TMatrixSeries::ZMax()
{
    return Values.Max();
}

void TMatrixSeries::GetExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    xMin = 0;
    // The extent reaches one unit past the cells on each axis, which is half a cell beyond the
    // fixed axis limits.
    xMax = Values.ColCount() + 1;
    yMin = 0;
    yMax = Values.RowCount() + 1;
}

void TMatrixSeries::SetShaded(bool value)
{
    Shaded = value;
    if (!Graph || !Graph->Legend || !LegendEntry || !NegativeEntry)
        return;
    TWLegend &box = *Graph->Legend;
    // Only a change of state moves the entries, so repeated calls with the same value leave the
    // box as it is.
    if (value && FEntriesInBox) {
        // Out of the box without freeing: the series holds them meanwhile.
        std::erase(box.Entries, LegendEntry);
        std::erase(box.Entries, NegativeEntry);
        FEntriesInBox = false;
    } else if (!value && !FEntriesInBox) {
        box.AddEntry(LegendEntry);
        box.AddEntry(NegativeEntry);
        FEntriesInBox = true;
    }
}

void TMatrixSeries::GetPointLabel(int32_t index, QString &s)
{
    // With 3 columns, position 4 gives column 2, row 2. Taking at least 1 column keeps the
    // division defined, and a negative position gives an empty label.
    const int32_t nx = std::max(CellLabels->ColCount(), 1);
    s = index < 0 ? QString() : CellLabels->Get(index % nx + 1, index / nx + 1);
}

void TMatrixSeries::refreshEntries(bool both)
{
    if (LegendEntry)
        UpdateLegendEntry(LegendEntry);
    if (both && NegativeEntry)
        UpdateLegendEntry(NegativeEntry);
}

void TMatrixSeries::SetMarkerStyle(uint8_t style)
{
    if (!PositiveMarker || !NegativeMarker)
        return;
    // Even counts address the positive marker and odd counts the negative one. Calls with 5 and
    // then 7 give the positive marker style 5 and the negative marker style 7, and the next call
    // addresses the positive marker again.
    if (addressesPositive()) {
        PositiveMarker->Style = style;
        refreshEntries(false);
    } else {
        NegativeMarker->Style = style;
        refreshEntries(true);
    }
    ++MarkerCallCount;
}

uint8_t TMatrixSeries::GetMarkerStyle()
{
    // Before the markers exist the inherited MarkerStyle answers; afterwards the answer is the
    // style of the marker that the next setter would change.
    if (!PositiveMarker || !NegativeMarker)
        return MarkerStyle;
    return addressesPositive() ? PositiveMarker->Style : NegativeMarker->Style;
}

// The size is ignored: symbols are sized from the cell values by SymbolSize, and legend samples
// are fixed at 8.
void TMatrixSeries::SetMarkerSize(int32_t size)
{
    (void)size;
}

void TMatrixSeries::setMarkerColor(TColor TMarker::*field, TColor color)
{
    if (!PositiveMarker || !NegativeMarker)
        return;
    // The colour setters do not advance MarkerCallCount, so fill and pen colours keep going to the
    // same marker until the next SetMarkerStyle call.
    const bool positive = addressesPositive();
    TMarker *marker = positive ? PositiveMarker.get() : NegativeMarker.get();
    marker->*field = color;
    if (TLineLegend *entry = positive ? LegendEntry : NegativeEntry)
        entry->Marker.get()->*field = color;
}

void TMatrixSeries::SetMarkerFillColor(TColor color)
{
    setMarkerColor(&TMarker::FillColor, color);
}

void TMatrixSeries::SetMarkerPenColor(TColor color)
{
    setMarkerColor(&TMarker::PenColor, color);
}

void TMatrixSeries::UpdateLegendEntry(TLineLegend *entry)
{
    if (!entry || !PositiveMarker || !NegativeMarker)
        return;
    // Any entry other than NegativeEntry is treated as the positive one and becomes LegendEntry.
    const bool negative = entry == NegativeEntry;
    const TMarker &marker = negative ? *NegativeMarker : *PositiveMarker;
    // The text is a sign prefix followed by the series name, cut to 255 characters.
    entry->Text = ((negative ? QStringLiteral(" - ") : QStringLiteral(" + ")) + Name).left(255);
    entry->Marker->FillColor = marker.EffectiveFillColor();
    entry->Marker->PenColor = marker.PenColor;
    entry->Marker->Style = marker.Style;
    entry->Marker->Size = 8;
    entry->SampleStyle = Style;
    entry->Series = this;
    if (!negative)
        LegendEntry = entry;
}

void TMatrixSeries::DeleteSeries()
{
    if (Graph) {
        const int32_t at = Graph->IndexOfLayer(this);
        if (at >= 0)
            Graph->DeleteLayer(at);
    }
    // The destructor takes care of the legend entries, and nothing may touch the series after this
    // line.
    delete this;
}

int32_t TMatrixSeries::NearestPoint(double x, double y)
{
    const int32_t nx = Values.ColCount(), ny = Values.RowCount();
    // Subtracting one makes cell 1 index 0, and each index is held inside the grid. With 3 columns
    // and 2 rows, the point (3, 5) gives column index 2 and row index 4 held to 1, so the position
    // is 2 + 1 × 3 = 5.
    const int32_t a = std::clamp(RoundPixel(x - 1), 0, std::max(nx - 1, 0));
    const int32_t b = std::clamp(RoundPixel(y - 1), 0, std::max(ny - 1, 0));
    return a + b * nx;
}

double TMatrixSeries::CellValueAt(double x, double y) const
{
    const int32_t i = RoundPixel(x), j = RoundPixel(y);
    // Outside columns 1 .. NX or rows 1 .. NY the result is MissingValue and no cell is read.
    if (i < 1 || i > Values.ColCount() || j < 1 || j > Values.RowCount())
        return MissingValue;
    return Values.GetValue(i, j);
}

double TMatrixSeries::SnapX(double x, double y)
{
    return CellValueAt(x, y);
}

double TMatrixSeries::CurveYAt(double x, double y)
{
    (void)x;
    // x plays no part, and the answer is the rounded y alone.
    return RoundPixel(y);
}

int32_t TMatrixSeries::SymbolSize(double v) const
{
    // Values are scaled by the largest magnitude among the cells, so that cell gets one full axis
    // unit. With cells from -4 to 2, the value -2 scales to 0.5. When every cell is zero, every
    // size is 0.
    const double g = std::max(std::fabs(Values.Min()), std::fabs(Values.Max()));
    const double a = g == 0 ? 0 : std::fabs(v / g);
    const int32_t cellX = std::abs(Graph->XToScreen(1) - Graph->XToScreen(0));
    const int32_t cellY = std::abs(Graph->YToScreen(1) - Graph->YToScreen(0));
    // The shorter cell side in pixels decides. On linear axes with cells 40 pixels wide and 30
    // high, the scale 0.5 is measured on the y axis and gives about 15 pixels. Graph must exist,
    // and Paint checks it before calling.
    if (cellY < cellX)
        return std::abs(Graph->YToScreen(a) - Graph->YToScreen(0));
    return std::abs(Graph->XToScreen(a) - Graph->XToScreen(0));
}

void TMatrixSeries::Paint()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    TGraph &graph = *Graph;
    // When a cut-off is switched on, its limit replaces the cell maximum or minimum, both for the
    // colour levels and for which cells get a symbol.
    const double high = CutAbove ? CutOffHigh : Values.Max();
    const double low = CutBelow ? CutOffLow : Values.Min();
    if (Shaded)
        SetLevels(low, high);
    ClipToPlotArea(graph);
    const int32_t D = graph.Depth3D;
    // The 3D depth in pixels is turned into world offsets, so shaded cells shift by the same depth
    // as the symbols, which move D pixels right and up.
    const double dx = graph.ScreenToX(D) - graph.ScreenToX(0);
    const double dy = graph.ScreenToY(0) - graph.ScreenToY(D);
    TCanvas &canvas = *graph.GetCanvas();
    for (int32_t i = 1; i <= Values.ColCount(); ++i) {
        for (int32_t j = 1; j <= Values.RowCount(); ++j) {
            const double v = Values.GetValue(i, j);
            if (Shaded) {
                ClipOff(graph);
                // Each cell is filled with the palette colour of its level, with pen and brush
                // alike, in a rectangle one unit wide centred on the cell.
                const TColor color = PaletteColor(LevelIndex(v));
                canvas.SetBrush(TCanvasBrush{color, bsSolid});
                canvas.SetPenColor(color);
                graph.FillWorldRect(TRealRect{i - 0.5 + dx, j - 0.5 + dy, i + 0.5 + dx, j + 0.5 + dy});
            } else if (low <= v && v <= high) {
                // Zero uses the negative marker, because only values above 0 take the positive
                // one.
                TMarker &marker = v > 0 ? *PositiveMarker : *NegativeMarker;
                marker.DrawSymbol(graph.XToScreen(i) + D, graph.YToScreen(j) - D, marker.EffectiveFillColor(),
                                  SymbolSize(v), marker.Style);
            }
        }
    }
}
