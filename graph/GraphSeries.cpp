// GraphSeries: TSeries's points, settings, extent and look-ups, and TGraphData.
#include "graph/GraphSeries.h"

#include "graph/Graph.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUndo.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

QString SeriesStyleName(uint8_t style)
{
    // A style with no case here, the matrix style among them, gets an empty name.
    switch (style) {
    case ssPoints:
        return QStringLiteral("Points");
    case ssLine:
        return QStringLiteral("Line");
    case ssLineAndPoint:
        return QStringLiteral("Line and Point "); // the trailing blank is the program's own
    case ssVolume:
        return QStringLiteral("Volume");
    case ssArrow:
        return QStringLiteral("Arrow");
    case ssPiecewiseConstant:
        return QStringLiteral("Piecewise Constant");
    case ssArea:
        return QStringLiteral("Area");
    case ssBar:
        return QStringLiteral("Bar");
    case ssZOrderBar:
        return QStringLiteral("Bar Z-Order");
    default:
        return QString();
    }
}

// ---- TGraphData ----------------------------------------------------------------

TGraphData::TGraphData(TGraph *graph, TSeries *series) : Graph(graph), Series(series)
{
}

TGraphData::~TGraphData() = default;

void TGraphData::Assign(const TGraphData &source)
{
    State = source.State;
    // The marker is copied into a fresh one rather than shared, and the copy's own Graph and
    // Series stay the ones it was built with.
    Marker.reset();
    if (source.Marker) {
        Marker = std::make_unique<TMarker>(source.Marker->Graph);
        Marker->Assign(*source.Marker);
    }
    PrevX = source.PrevX;
    PrevY = source.PrevY;
    X = source.X;
    Y = source.Y;
    Label = source.Label;
    Hittable = source.Hittable;
    SpareFlag = source.SpareFlag;
    SpareNumber1 = source.SpareNumber1;
    Tag = source.Tag;
}

// ---- TSeries: construction ---------------------------------------------------------

TSeries::TSeries(TGraph *graph, TColor color, uint8_t style, const QString &name) : TLayer(graph)
{
    InfoItemVisible = true;
    MarkersVisible = true;
    Name = name;
    Color = color;
    Style = style;
    MarkerFillColor = color;
    SaveFlag = true;
    Visible = true;
    HitTolerance = 0.01;
    // The qualified call runs TSeries's own popup menu, even where a derived class defines
    // another.
    TSeries::CreatePopupMenu();
}

// This form sets nothing beyond the popup menu; recordDeletion builds its bare copy with it and
// then fills it through Assign.
TSeries::TSeries(TGraph *graph) : TLayer(graph)
{
    TSeries::CreatePopupMenu();
}

TSeries::~TSeries()
{
    // The legend entry is taken out of the box only if the box still lists it; TMatrixSeries
    // clears LegendEntry first, so this finds nothing for it.
    TSeries::Clear();
    if (LegendEntry && Graph && Graph->Legend) {
        const int32_t at = Graph->Legend->IndexOfEntry(LegendEntry);
        if (at >= 0)
            Graph->Legend->DeleteLegendEntry(at);
    }
}

void TSeries::Assign(const TSeries &source)
{
    // Only settings are copied: points, legend entry and graph are not, and HitTolerance is reset
    // to 0.01 rather than taken from the source.
    Name = source.Name;
    Color = source.Color;
    SaveFlag = source.SaveFlag;
    Visible = source.Visible;
    PointsSelectable = source.PointsSelectable;
    SeriesSelectable = source.SeriesSelectable;
    PointColors = source.PointColors;
    DragState = source.DragState;
    MarkersVisible = source.MarkersVisible;
    LineStyle = source.LineStyle;
    LineWidth = source.LineWidth;
    MarkerStyle = source.MarkerStyle;
    MarkerSize = source.MarkerSize;
    MarkerFillColor = source.MarkerFillColor;
    MarkerPenColor = source.MarkerPenColor;
    Style = source.Style;
    BarFactor = source.BarFactor;
    GradientBars = source.GradientBars;
    MarkerStep = source.MarkerStep;
    SpareFlag = source.SpareFlag;
    PenFollowsColor = source.PenFollowsColor;
    CursorFeedback = source.CursorFeedback;
    MouseActions = source.MouseActions;
    MoveAllowed = source.MoveAllowed;
    InfoShortcut = source.InfoShortcut;
    SelectShortcut = source.SelectShortcut;
    DeleteShortcut = source.DeleteShortcut;
    HitTolerance = 0.01;
}

// ---- Points ---------------------------------------------------------------------

TGraphData *TSeries::AddPoint(int32_t tag, const QString &label, double x, double y)
{
    auto point = std::make_unique<TGraphData>(Graph, this);
    // Each point also holds its predecessor's coordinates, so it carries the segment that leads to
    // it, and the first point's segment starts and ends at itself.
    point->PrevX = Points.empty() ? x : Points.back()->X;
    point->PrevY = Points.empty() ? y : Points.back()->Y;
    point->X = x;
    point->Y = y;
    point->SpareNumber1 = 0;
    point->Tag = tag;
    point->Label = label;
    // The marker takes the series' current style and its fill and pen colours, sized by
    // BarPixelWidth.
    point->Marker = std::make_unique<TMarker>(Graph, this, MarkerStyle, BarPixelWidth(), MarkerFillColor);
    point->Marker->PenColor = MarkerPenColor;
    return AppendPoint(std::move(point));
}

TGraphData *TSeries::AppendPoint(std::unique_ptr<TGraphData> point)
{
    // The kept extent is widened before the push, while the old last point can still be named.
    keepAppended(Points.empty() ? nullptr : Points.back().get(), *point);
    Points.push_back(std::move(point));
    return Points.back().get();
}

TGraphData *TSeries::GetData(int32_t index)
{
    if (Points.empty())
        return nullptr;
    // An index out of range falls to the nearest end, so index 10 of 3 points reads point 2;
    // CurrentPoint keeps the clamped index.
    CurrentPoint = std::clamp(index, 0, ItemCount() - 1);
    return Points[size_t(CurrentPoint)].get();
}

void TSeries::GetPoint(int32_t index, TRealPoint &p)
{
    // CurrentPoint takes the index as given, unclamped, even when there are no points.
    CurrentPoint = index;
    if (Points.empty())
        return;
    // Index 0 answers with the first point's predecessor coordinates, which AddPoint sets to the
    // point itself.
    if (index == 0) {
        p = TRealPoint{Points.front()->PrevX, Points.front()->PrevY};
        return;
    }
    const TGraphData &point = *Points[size_t(std::clamp(index, 0, ItemCount() - 1))];
    p = TRealPoint{point.X, point.Y};
}

int32_t TSeries::GetPointTag(int32_t index) const
{
    // An out-of-range position reads as tag 0, and a write to one is dropped.
    if (index < 0 || size_t(index) >= Points.size())
        return 0;
    return Points[size_t(index)]->Tag;
}

void TSeries::GetPointLabel(int32_t index, QString &s)
{
    if (Points.empty())
        return;
    s = Points[size_t(std::clamp(index, 0, ItemCount() - 1))]->Label;
}

void TSeries::SetPointTag(int32_t index, int32_t tag)
{
    if (index >= 0 && size_t(index) < Points.size())
        Points[size_t(index)]->Tag = tag;
}

bool TSeries::DeleteHitPoint()
{
    const int32_t i = HitPoint;
    if (i < 0 || i >= ItemCount())
        return false;
    const int32_t last = ItemCount() - 1;
    // The point, the one before it (the last when it goes) and the one after
    // it (rewired) change.
    const int32_t first = std::max(i - 1, 0);
    // The extent is checked before the rewiring, while the old coordinates are still in place.
    // With 5 points and i = 2, points 1 to 3 leave, and after the erase the new points 1 and 2
    // (the old 1 and 3) enter again.
    keepLeaving(first, std::min(i + 1, last) - first + 1);
    // Removing the first point makes the second one a start, so its segment collapses onto itself;
    // removing the last point rewires nothing.
    if (i == 0 && last > 0) {
        TGraphData &next = *Points[1];
        next.PrevX = next.X;
        next.PrevY = next.Y;
    } else if (i > 0 && i < last) {
        TGraphData &next = *Points[size_t(i) + 1];
        next.PrevX = Points[size_t(i) - 1]->X;
        next.PrevY = Points[size_t(i) - 1]->Y;
    }
    // The removed point stays alive until its undo copy has been made.
    std::unique_ptr<TGraphData> removed = std::move(Points[size_t(i)]);
    Points.erase(Points.begin() + i);
    // When the last point goes, the new last point is entered again, but the i + 1 < n test leaves
    // its y values out of the range kept for all but the last point.
    keepEntering(first, std::min(i, last - 1) - first + 1);
    HitPoint = -1;
    if (Graph && Graph->UndoEnabled)
        recordDeletion(*removed, Points.empty());
    // With no points left the series hides, and its legend entry hides with it.
    if (Points.empty())
        SetVisible(false);
    if (Graph)
        Graph->Draw();
    return true;
}

namespace {

void repoint(TGraphUndo &undo, const void *from, void *to)
{
    // Records that named the original object are redirected to its copy.
    for (TUndoRecord &record : undo.Entries)
        if (record.Object == from)
            record.Object = to;
}

} // namespace

// The copy stands for the point from now on, so earlier records that named
// the point name the copy; after the last point the records that named the
// series name the series' copy.
void TSeries::recordDeletion(const TGraphData &point, bool last)
{
    TGraphUndo &undo = *Graph->Undo;
    auto copy = std::make_shared<TGraphData>(Graph, this);
    copy->Assign(point);
    repoint(undo, &point, copy.get());
    // The copy is stored as shared_ptr<void>, which still frees it as a TGraphData.
    undo.Add(std::shared_ptr<void>(copy), ucDeleted);
    if (!last)
        return;
    // The series copy takes its settings through Assign and holds no points.
    auto series = std::make_shared<TSeries>(Graph);
    series->Assign(*this);
    repoint(undo, this, series.get());
    undo.Add(std::shared_ptr<void>(series), ucDeleted);
}

int32_t TSeries::NearestPoint(double x, double y)
{
    int32_t best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        // Distance is |dx| + |dy| in world units, and the first of equally near points wins.
        // Points (0, 0) and (2, 1) are both 1.5 from (1.5, 0), so 0 is returned. An empty series
        // gives -1.
        const double d = std::fabs(x - Points[i]->X) + std::fabs(y - Points[i]->Y);
        if (best < 0 || d < bestDistance) {
            best = int32_t(i);
            bestDistance = d;
        }
    }
    return best;
}

int32_t TSeries::ItemCount()
{
    return int32_t(Points.size());
}

void TSeries::Clear()
{
    Points.clear();
    KeptX = KeptYBeforeLast = TRange();
    // Fresh ranges are exact for an empty series, so the kept extent is valid at once.
    KeptValid = true;
}

// ---- Extent ------------------------------------------------------------------

namespace {

// A single value widens by a tenth of itself on each side (the two ends in
// order for a negative value too); 0 widens to -0.1 .. `zeroMax`.
void widenSingle(double &min, double &max, double zeroMax)
{
    if (min != max)
        return;
    if (min == 0) {
        min = -0.1;
        max = zeroMax;
        return;
    }
    const double v = min;
    // A value of -5 widens to -5.5 .. -4.5, with the smaller end first.
    min = v - std::fabs(v) / 10;
    max = v + std::fabs(v) / 10;
}

// Comparisons in this order keep the earlier value against a NaN, and the
// earlier of two zeros.
void widen(double &min, double &max, double a, double b)
{
    if (a < min)
        min = a;
    if (b < min)
        min = b;
    if (max < a)
        max = a;
    if (max < b)
        max = b;
}

// Whether a value taken away may have been an end of the range: a NaN never
// was one, a value strictly inside cannot be.
bool mayBeEnd(double min, double max, double v)
{
    // Between min 1 and max 4, a removed 2 cannot have been an end, while a removed 4 may have
    // been.
    return !std::isnan(v) && !(min < v && v < max);
}

// Widens by a value that comes in where the points' order is not kept;
// false where the order decides the end: the value ties with an end and is
// the other zero.
bool widenUnordered(double &min, double &max, double v)
{
    // Against min 0.0, an entering -0.0 ties, and it would have become the end only by coming
    // first, which is not known here.
    if (v == min && std::signbit(v) != std::signbit(min))
        return false;
    if (v == max && std::signbit(v) != std::signbit(max))
        return false;
    widen(min, max, v, v);
    return true;
}

} // namespace

void TSeries::keepAppended(const TGraphData *previousLast, const TGraphData &added)
{
    if (!KeptValid)
        return;
    // The new point's x values join at once. Its y values stay out because GetExtent adds the last
    // point's y values on its own, and the old last point's y values join now that it is no longer
    // last.
    widen(KeptX.Min, KeptX.Max, added.PrevX, added.X);
    if (previousLast)
        widen(KeptYBeforeLast.Min, KeptYBeforeLast.Max, previousLast->PrevY, previousLast->Y);
}

void TSeries::rescanExtent()
{
    KeptX = KeptYBeforeLast = TRange();
    const size_t n = Points.size();
    // The points lie apart in memory: the next ones are asked for ahead.
    for (size_t i = 0; i < n; ++i) {
        // Prefetching sixteen points ahead is only a hint to the processor (a GCC and Clang
        // builtin) and changes no result.
        if (i + 16 < n)
            __builtin_prefetch(&Points[i + 16]->PrevX);
        const TGraphData &p = *Points[i];
        widen(KeptX.Min, KeptX.Max, p.PrevX, p.X);
        // The last point's y values stay out of the before-last range, as in keepAppended.
        if (i + 1 < n)
            widen(KeptYBeforeLast.Min, KeptYBeforeLast.Max, p.PrevY, p.Y);
    }
    KeptValid = true;
}

void TSeries::keepLeaving(int32_t first, int32_t count)
{
    const int32_t n = ItemCount();
    // Once any leaving value may have been an end, the kept ranges are marked stale and the next
    // GetExtent rescans every point.
    for (int32_t i = first; KeptValid && i < first + count && i < n; ++i) {
        const TGraphData &p = *Points[size_t(i)];
        if (mayBeEnd(KeptX.Min, KeptX.Max, p.PrevX) || mayBeEnd(KeptX.Min, KeptX.Max, p.X) ||
            (i + 1 < n && (mayBeEnd(KeptYBeforeLast.Min, KeptYBeforeLast.Max, p.PrevY) ||
                           mayBeEnd(KeptYBeforeLast.Min, KeptYBeforeLast.Max, p.Y))))
            KeptValid = false;
    }
}

void TSeries::keepEntering(int32_t first, int32_t count)
{
    const int32_t n = ItemCount();
    // Entering values widen the ranges, but a zero whose place would decide an end marks them
    // stale instead.
    for (int32_t i = first; KeptValid && i < first + count && i < n; ++i) {
        const TGraphData &p = *Points[size_t(i)];
        if (!widenUnordered(KeptX.Min, KeptX.Max, p.PrevX) || !widenUnordered(KeptX.Min, KeptX.Max, p.X) ||
            (i + 1 < n && (!widenUnordered(KeptYBeforeLast.Min, KeptYBeforeLast.Max, p.PrevY) ||
                           !widenUnordered(KeptYBeforeLast.Min, KeptYBeforeLast.Max, p.Y))))
            KeptValid = false;
    }
}

void TSeries::GetExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    if (!KeptValid)
        rescanExtent();
    xMin = KeptX.Min;
    xMax = KeptX.Max;
    yMin = KeptYBeforeLast.Min;
    yMax = KeptYBeforeLast.Max;
    // Piecewise-constant series leave out the last point's y values, and every other style adds
    // them here.
    if (!Points.empty() && Style != ssPiecewiseConstant)
        widen(yMin, yMax, Points.back()->PrevY, Points.back()->Y);
    // A single step has no y but its last; it keeps that one, so that the
    // series still has an extent.
    if (!Points.empty() && yMin > yMax)
        yMin = yMax = Points.back()->Y;
    // A lone layer with a single x or y value is widened so that its axes do not collapse; a zero
    // y becomes -0.1 .. 1.
    if (!Points.empty() && Graph && Graph->LayerCount() == 1) {
        widenSingle(xMin, xMax, 0.1);
        widenSingle(yMin, yMax, 1);
    }
    // Bars reach from zero, so a range wholly below or above 0 is stretched to it unless the y
    // axis is logarithmic: -3 .. -1 becomes -3 .. 0.
    if ((Style == ssBar || Style == ssZOrderBar) && !OwnYLog()) {
        if (yMin < 0 && yMax < 0)
            yMax = 0;
        if (yMin > 0 && yMax > 0)
            yMin = 0;
    }
}

// ---- Settings ----------------------------------------------------------------

TColor TSeries::GetColor()
{
    if (PointColors && !Points.empty())
        return Points[size_t(std::clamp(CurrentPoint, 0, ItemCount() - 1))]->Tag;
    return Color;
}

void TSeries::SetColor(TColor value)
{
    Color = value;
    // With PenFollowsColor on, the marker pen follows the colour; the legend entry is refreshed
    // either way.
    if (PenFollowsColor)
        MarkerPenColor = value;
    refreshLegendEntry();
}

void TSeries::SetVisible(bool value)
{
    Visible = value;
    // The legend entry shows and hides along with the series.
    if (LegendEntry)
        LegendEntry->SetVisible(value);
}

void TSeries::refreshLegendEntry()
{
    if (LegendEntry)
        UpdateLegendEntry(LegendEntry);
}

void TSeries::SetLineWidth(int32_t width)
{
    LineWidth = width;
    refreshLegendEntry();
}

void TSeries::SetLineStyle(uint8_t style)
{
    LineStyle = style;
    refreshLegendEntry();
}

void TSeries::setMarkers(const std::function<void(TMarker &)> &set)
{
    // Every existing point's marker takes the setting, and points added later take it from the
    // series fields in AddPoint.
    for (auto &point : Points)
        if (point->Marker)
            set(*point->Marker);
    refreshLegendEntry();
}

void TSeries::SetMarkerStyle(uint8_t style)
{
    MarkerStyle = style;
    setMarkers([style](TMarker &m) { m.Style = style; });
}

uint8_t TSeries::GetMarkerStyle()
{
    return MarkerStyle;
}

void TSeries::SetMarkerSize(int32_t size)
{
    MarkerSize = size;
    setMarkers([size](TMarker &m) { m.Size = size; });
}

void TSeries::SetMarkerFillColor(TColor color)
{
    MarkerFillColor = color;
    setMarkers([color](TMarker &m) { m.FillColor = color; });
}

void TSeries::SetMarkerPenColor(TColor color)
{
    MarkerPenColor = color;
    setMarkers([color](TMarker &m) { m.PenColor = color; });
}

void TSeries::UpdateLegendEntry(TLineLegend *entry)
{
    if (!entry)
        return;
    // The entry becomes the series' LegendEntry, and its text is the name cut to 255 characters.
    entry->Text = Name.left(255);
    entry->Marker->FillColor = MarkerFillColor;
    entry->Marker->PenColor = MarkerPenColor;
    entry->Marker->Style = MarkerStyle;
    entry->SampleStyle = Style;
    entry->SetColor(Color);
    entry->LineWidth = uint16_t(LineWidth);
    entry->PenStyle = TPenStyle(LineStyle);
    entry->Series = this;
    LegendEntry = entry;
}

int32_t TSeries::OutputLineWidth()
{
    // On a printer the width is the pixel width of "a" at a font size of LineWidth, and the canvas
    // font is left at that size.
    if (!PrinterCanvas || !Graph || !Graph->GetCanvas())
        return LineWidth;
    Graph->GetCanvas()->SetFontSize(LineWidth);
    return Graph->GetCanvas()->TextWidth(QStringLiteral("a"));
}

namespace {

int32_t largestPointCount(const TGraph *graph, uint8_t style)
{
    // The result is the largest point count among layers of the given style, or 0 when there is no
    // graph or no such layer.
    int32_t largest = 0;
    if (graph)
        for (TLayer *layer : graph->Layers)
            if (layer && layer->SeriesStyle() == style)
                largest = std::max(largest, layer->ItemCount());
    return largest;
}

} // namespace

int32_t TSeries::BarSeriesPointCount() const
{
    return largestPointCount(Graph, ssBar);
}

int32_t TSeries::ZBarSeriesPointCount() const
{
    return largestPointCount(Graph, ssZOrderBar);
}

void TSeries::SetStyle(uint8_t style)
{
    Style = style;
    // The outline of point 0 once: on a linear x axis it sets the size new
    // points get.
    double left, right;
    if (style == ssZOrderBar && !Points.empty() && Graph)
        zOrderOutline(0, left, right);
}

// ---- Deleting -------------------------------------------------------------------

void TSeries::DeleteSeries()
{
    // Without a graph, the series is only freed.
    if (!Graph) {
        delete this;
        return;
    }
    const int32_t at = Graph->IndexOfLayer(this);
    if (at >= 0)
        Graph->DeleteLayer(at);
    // The entry is removed and LegendEntry cleared, so the destructor has nothing more to remove,
    // and the graph is redrawn while the series still exists.
    if (LegendEntry && Graph->Legend) {
        const int32_t entry = Graph->Legend->IndexOfEntry(LegendEntry);
        if (entry >= 0)
            Graph->Legend->DeleteLegendEntry(entry);
    }
    LegendEntry = nullptr;
    Graph->Draw();
    delete this;
}

// ---- Axes of the series -------------------------------------------------------------

bool TSeries::OwnYLog() const
{
    if (!Graph)
        return false;
    // The series' own y axis is the second one when FUsesY2 is set.
    return FUsesY2 ? Graph->YAxis2->Log : Graph->YAxis->Log;
}

bool TSeries::OwnXLog() const
{
    if (!Graph)
        return false;
    return FUsesX2 ? Graph->XAxis2->Log : Graph->XAxis->Log;
}

bool TSeries::HasDepth() const
{
    return Graph && Graph->View3D != 0;
}
