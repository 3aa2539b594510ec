// GraphContours: the contour layer's grid, extremes, levels, level editing and edit modes.
#include "graph/GraphContours.h"

#include "graph/Graph.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphLegends.h"
#include "platform/Cursors.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// A value is missing when its magnitude equals MissingValue, so both MissingValue and its negative
// count.
bool isMissing(double z)
{
    return std::fabs(z) == MissingValue;
}

// The edit modes' cursors, as the plot component registers them.
enum : int { MoveCursor = 101, AddCursor = 102, DeleteCursor = 103 };

} // namespace

// Label text is cut to its first 255 characters.
TContourLabel::TContourLabel(TGraph *graph, TContour *contour, ContourLine *line, const QString &text, double angle)
    : Text(text.left(255)), Graph(graph), Contour(contour), Line(line), Angle(angle)
{
}

TContour::TContour(TGraph *graph, const GraphMatrix::TVector &x, const GraphMatrix::TVector &y,
                   const GraphMatrix::TMatrix &z, int32_t levelCount, bool shaded, bool skipZero)
    : TLayer(graph)
{
    // These starting extremes are only placeholders; ZMin and ZMax overwrite both from the grid,
    // either in the shaded branch below or in BuildLevels.
    ZLow = 1e30;
    ZHigh = -1e30;
    SkipZero = skipZero;
    LevelCount = levelCount;
    TLayer::SetShaded(shaded);
    XValues.Assign(x);
    YValues.Assign(y);
    ZValues.Assign(z);
    // JoinTolerance reads the copied grid, so it must come after the Assign calls.
    JoinTolerance(FJoinX, FJoinY);
    // A shaded layer traces no lines here; its cut-offs span the full value range with neither
    // side cut. An unshaded layer builds its lines first, because PlaceLabels labels those lines.
    if (shaded) {
        CutOffHigh = double(ZMax());
        CutOffLow = double(ZMin());
        CutAbove = false;
        CutBelow = false;
    } else {
        BuildLevels();
        PlaceLabels();
    }
}

TContour::~TContour()
{
    // A colour legend bound to the layer must not outlive it.
    if (Graph)
        for (auto &legend : Graph->ColorLegends)
            if (legend && legend->Layer == this)
                legend->Layer = nullptr;
}

// Every cell is scanned, skipping missing ones; a grid with no values leaves 1e38 both cached and
// returned.
long double TContour::ZMin()
{
    double result = 1e38;
    for (int32_t j = 1; j <= ZValues.RowCount(); ++j)
        for (int32_t i = 1; i <= ZValues.ColCount(); ++i) {
            const double v = ZValues.GetValue(i, j);
            if (!isMissing(v) && v < result)
                result = v;
        }
    ZLow = result;
    return result;
}

long double TContour::ZMax()
{
    double result = -1e38;
    for (int32_t j = 1; j <= ZValues.RowCount(); ++j)
        for (int32_t i = 1; i <= ZValues.ColCount(); ++i) {
            const double v = ZValues.GetValue(i, j);
            if (!isMissing(v) && v > result)
                result = v;
        }
    ZHigh = result;
    return result;
}

void TContour::GetExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    xMin = XValues.Min();
    xMax = XValues.Max();
    yMin = YValues.Min();
    yMax = YValues.Max();
}

void TContour::BuildLevels()
{
    // Refreshes ZLow and ZHigh so the level range below uses the current grid.
    ZMin();
    ZMax();
    // Labels are detached before their lines are freed, so no label keeps a dangling Line; the
    // labels themselves stay.
    for (auto &label : ContourLabels)
        label->Line = nullptr;
    ContourLines.clear();
    // Both cut-offs at 0 are taken as unset. For example, ZLow -3 and ZHigh 5 make them -3 and 5.
    if (CutOffHigh == 0 && CutOffLow == 0) {
        CutOffHigh = ZHigh;
        CutOffLow = ZLow;
    }
    const double lower = CutBelow ? CutOffLow : ZLow;
    const double upper = CutAbove ? CutOffHigh : ZHigh;

    // One copy of the values serves every level.
    FTraceGrid = MakeTraceGrid(*this);
    bool manual = LevelListVisible;
    // lower + (i - 1) * d misses 0 by a rounding residue: such a level is 0,
    // skipped under SkipZero and drawn without a label otherwise. A level
    // typed by hand that near 0 is 0 as well, and is always traced.
    const double d = UseInterval ? LevelInterval : LevelCount >= 1 ? (upper - lower) / LevelCount : 0;
    // A non-finite d gives step 0.
    const double step = std::isfinite(d) ? d : 0;
    if (AutoLevels) {
        // On a flat grid no automatic level is traced, and the hand-typed list is also dropped.
        if (std::fabs(ZLow - ZHigh) < 1e-50) {
            manual = false;
        } else {
            for (int32_t i = 1; i <= LevelCount; ++i) {
                const double level = LevelOrZero(lower + (i - 1) * d, step);
                if (!(level == 0 && SkipZero))
                    TraceLevel(ContourLines, level);
            }
        }
    }
    // Each list entry that does not parse as a number is skipped without notice.
    if (manual)
        for (const QString &line : LevelList)
            if (const std::optional<double> level = NumberText::textToReal(line))
                TraceLevel(ContourLines, LevelOrZero(*level, step));
    // The block grid exists only while BuildLevels runs; TraceLevel called from elsewhere, such as
    // AddLevelAtPoint, gets none.
    FTraceGrid.reset();
}

void TContour::AddLevelAtPoint(double x, double y)
{
    const double v = InterpolateGrid(XValues, YValues, ZValues, x, y);
    // Under SkipZero, any value not above 0, including missing or NaN, adds nothing.
    if (SkipZero && !(v > 0))
        return;
    // Tracing into a separate chain lets labels be made only for the new lines.
    TContourChain chain;
    TraceLevel(chain, v);
    for (ContourLine &line : chain)
        MakeLabel(line, true, x, y);
    // Splicing moves the list nodes, so the Line pointers held by the new labels stay valid.
    ContourLines.splice(ContourLines.begin(), chain);
}

TContour::Nearest TContour::NearestSegment(double x, double y)
{
    Nearest best;
    double bestDistance = 0;
    for (ContourLine &line : ContourLines) {
        for (size_t k = 1; k < line.Points.size(); ++k) {
            const TRealPoint &a = line.Points[k - 1], &b = line.Points[k];
            if (a == b)
                continue;
            // The distance sums how far both ends lie from the point in x and y. The first
            // non-degenerate segment seeds best, and a tie keeps the earlier segment.
            const double d = std::fabs(a.X - x) + std::fabs(b.X - x) + std::fabs(a.Y - y) + std::fabs(b.Y - y);
            if (!best.Line || d < bestDistance) {
                best = {&line, a, b};
                bestDistance = d;
            }
        }
    }
    return best;
}

void TContour::RemoveLabelsOf(const ContourLine &line)
{
    std::erase_if(ContourLabels, [&](const std::unique_ptr<TContourLabel> &label) { return label->Line == &line; });
}

void TContour::DeleteLevelAt(double x, double y)
{
    const Nearest nearest = NearestSegment(x, y);
    // Only a labelled line can pick the level to delete; an unlabelled nearest line does nothing.
    if (!nearest.Line || !nearest.Line->Label)
        return;
    // Levels that print alike at 7 digits are one level to the user.
    auto text = [](double level) { return GraphFloatText::General(level, 7, 2); };
    const std::string key = text(nearest.Line->Level);
    // Labels go first, while their Line pointers are still valid; labels already detached (Line
    // null) are kept.
    std::erase_if(ContourLabels, [&](const std::unique_ptr<TContourLabel> &label) {
        return label->Line && text(label->Line->Level) == key;
    });
    ContourLines.remove_if([&](const ContourLine &line) { return text(line.Level) == key; });
}

void TContour::HitTest(TShiftState shift, int32_t x, int32_t y)
{
    // Cleared on every hover, whatever the mode.
    HitPoint = -1;
    switch (EditMode) {
    // Modes 1 and 4 show the add cursor, 2 and 5 the delete cursor, and 3 the move cursor. Modes 6
    // and 7 leave the cursor to their hooks.
    case 1:
    case 4:
        Cursors::SetScreenCursor(AddCursor);
        break;
    case 2:
    case 5:
        Cursors::SetScreenCursor(DeleteCursor);
        break;
    case 3:
        Cursors::SetScreenCursor(MoveCursor);
        break;
    case 6:
        EditHook6(x, y);
        break;
    case 7:
        EditHook7(x, y);
        break;
    default:
        Cursors::SetScreenCursor(Cursors::crDefault);
        break;
    }
    (void)shift;
}

void TContour::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    (void)button;
    (void)shift;
    HitPoint = -1;
    // Only modes 1 to 5 act; any other mode returns without converting the point or redrawing.
    if (EditMode < 1 || EditMode > 5)
        return;
    const TRealPoint p = ScreenToWorld(x, y);
    switch (EditMode) {
    case 1:
        AddLevelAtPoint(p.X, p.Y);
        break;
    case 2:
        DeleteLevelAt(p.X, p.Y);
        break;
    case 3:
        MoveLabelTo(p.X, p.Y);
        break;
    case 4:
        ShowLabelAt(p.X, p.Y);
        MoveLabelTo(p.X, p.Y);
        break;
    case 5:
        HideLabelAt(p.X, p.Y);
        break;
    }
    // Redraws after every handled press, even when nothing was changed.
    Graph->Draw();
}

TRealPoint TContour::ScreenToWorld(double px, double py) const
{
    TRealPoint p{Graph->ScreenToX(px), Graph->ScreenToY(py)};
    // On a log axis the converted value is used as a base-10 exponent, so the point comes back in
    // data units.
    if (Graph->CurrentXLog())
        p.X = std::pow(10.0, p.X);
    if (Graph->CurrentYLog())
        p.Y = std::pow(10.0, p.Y);
    return p;
}
