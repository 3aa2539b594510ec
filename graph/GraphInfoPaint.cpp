// GraphInfoPaint: the information bubbles: pinning points, their texts by series style, placement and painting.
#include "graph/GraphInfo.h"

#include "graph/Graph.h"
#include "graph/GraphInfoFormat.h"
#include "graph/GraphSerMatrix.h"
#include "graph/GraphSeries.h"
#include "graph/GraphUtils.h"

#include <QPoint>

#include <array>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace {

// The text a bubble gets once its layer is gone. Its series pointer is cleared at the same time,
// so the entry is kept but BubbleLines no longer draws it.
const QString DeletedText = QStringLiteral("Deleted");

// On a log axis the held value is the exponent, so a held 2 gives the real value 100.
double RealValue(bool log, double held)
{
    return log ? std::pow(10.0, held) : held;
}

// A caption and its value as one line; either may be empty.
QString Joined(const QString &caption, const QString &value, bool withEquals)
{
    if (caption.isEmpty())
        return value;
    if (value.isEmpty())
        return caption;
    // For example, caption "X" and value "1.5" give "X = 1.5" with the equals sign and "X1.5"
    // without it.
    return withEquals ? caption + QStringLiteral(" = ") + value : caption + value;
}

// The bubble's rectangle at a position, the anchor at (px, py).
TRect PlacedRect(TInfoPosition position, int32_t px, int32_t py, int32_t w, int32_t h, int32_t lineHeight)
{
    const bool top = position == ipRightTop || position == ipTopCenter || position == ipLeftTop;
    const int32_t y1 = top ? py - h - lineHeight : py + lineHeight;
    switch (position) {
    case ipRightTop:
    case ipRightBottom: return TRect{px, y1, px + w, y1 + h};
    case ipLeftTop:
    case ipLeftBottom: return TRect{px - w, y1, px, y1 + h};
    default: return TRect{px - w / 2, y1, px + w / 2, y1 + h};
    }
}

bool Inside(const TRect &inner, const TRect &outer)
{
    // A bubble touching the outer edges still counts as inside.
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

bool IsLeft(TInfoPosition p)
{
    return p == ipLeftTop || p == ipLeftBottom;
}

bool IsRight(TInfoPosition p)
{
    return p == ipRightTop || p == ipRightBottom;
}

} // namespace

// ---- Locations -----------------------------------------------------------------

int32_t TGraphInfo::AddLocation(const QString &text, TSeries *series, bool keepExisting, int32_t x, int32_t y)
{
    if (!series)
        return -1;
    // On a points series, a click on a point that already has a bubble never adds a second one.
    // Without keepExisting it removes that bubble and redraws; either way it returns -1. The
    // comparison uses the HitPoint left by an earlier hit test, because HitTest runs only below.
    if (series->Style == ssPoints) {
        for (size_t i = 0; i < Locations.size(); ++i) {
            const TInfoLocation &l = *Locations[i].Location;
            if (l.Series == series && l.HitIndex == series->HitPoint) {
                if (!keepExisting) {
                    RemoveLocation(int32_t(i));
                    Graph->Draw();
                }
                return -1;
            }
        }
    }
    // Sets the HitPoint and MarkerHit that are read below.
    series->HitTest(TShiftState{}, x, y);
    auto location = std::make_unique<TInfoLocation>();
    location->Series = series;
    location->OnMarker = series->MarkerHit;
    // The series becomes the graph's current layer before the conversions and log checks below.
    Graph->SetCurrentLayer(series);
    const int32_t offset = series->DepthOffset();
    // With an offset of 5, a click at (100, 50) gives px 95 when the graph has 3D depth, and py 55
    // for a matrix series. The y shift for a matrix does not depend on Depth3D.
    const int32_t px = Graph->Depth3D > 0 ? x - offset : x;
    const bool matrix = series->Style == ssMatrix;
    const int32_t py = matrix ? y + offset : y;
    location->X = RealValue(Graph->CurrentXLog(), Graph->ScreenToX(px));
    location->Y = RealValue(Graph->CurrentYLog(), Graph->ScreenToY(py));
    location->HitIndex = series->HitPoint;
    Locations.push_back(TInfoEntry{text, std::move(location)});
    // The new entry is always the last one, so its index is size - 1.
    return int32_t(Locations.size()) - 1;
}

// Entries are marked deleted rather than erased, so the indexes of the other locations do not
// change.
void TGraphInfo::ForgetLayer(const TLayer *layer)
{
    for (TInfoEntry &entry : Locations) {
        if (entry.Location->Series == layer) {
            entry.Location->Series = nullptr;
            entry.Text = DeletedText;
        }
    }
}

void TGraphInfo::MouseDown(TMouseButton button, TShiftState /*shift*/, int32_t x, int32_t y)
{
    // Cleared whatever the visibility: a flag left from an earlier removal
    // would end every later press before the layers see it.
    Graph->InfoBubbleRemoved = false;
    if (!Visible || button != mbLeft)
        return;
    // The search runs from the last entry back, because Paint draws in list order and the topmost
    // of overlapping bubbles goes first. A click removes at most one bubble.
    for (int32_t i = int32_t(Locations.size()) - 1; i >= 0; --i) {
        if (InsideRect(Locations[size_t(i)].Location->BubbleRect, TPoint{x, y})) {
            RemoveLocation(i);
            Graph->InfoBubbleRemoved = true;
            Graph->Draw();
            return;
        }
    }
}

// ---- Texts ---------------------------------------------------------------------

bool TGraphInfo::BubbleLines(TInfoEntry &entry, QStringList &lines, TPoint &anchor)
{
    TInfoLocation &l = *entry.Location;
    lines.clear();
    // A series that is no longer in the graph's layer list is marked deleted here too, so its
    // stale pointer is not followed further.
    if (!l.Series || Graph->IndexOfLayer(l.Series) < 0) {
        l.Series = nullptr;
        entry.Text = DeletedText;
        return false;
    }
    // A hidden series shows no bubble, but its entry is kept.
    if (!l.Series->GetVisible())
        return false;
    // The user's own text comes first, split into lines at each "#".
    if (!entry.Text.isEmpty())
        lines = entry.Text.split(QLatin1Char('#'));
    auto *series = dynamic_cast<TSeries *>(l.Series);
    if (!series) {
        // A layer that is not a series replaces the "#" split with a "||" split and is anchored at
        // the stored point.
        lines = entry.Text.split(QStringLiteral("||"));
        anchor = TPoint{Graph->XToScreen(l.X), Graph->YToScreen(l.Y)};
        return true;
    }
    const uint8_t style = series->Style;
    const int32_t pointCount = series->ItemCount();
    QString xCaption, yCaption;
    if (PointName) {
        // On a matrix, the label is that of the point nearest the stored location; otherwise it is
        // the label of the hit item.
        const int32_t index = style == ssMatrix ? series->NearestPoint(l.X, l.Y) : l.HitIndex;
        series->GetPointLabel(index, xCaption);
    } else {
        xCaption = QStringLiteral("X");
    }
    if (!PointVisible)
        xCaption.clear();
    if (SeriesName) {
        if (PointLabelAsYName)
            series->GetPointLabel(l.HitIndex, yCaption);
        else
            yCaption = series->Name;
    } else {
        yCaption = ValueNameAsYName ? series->ValueName : QStringLiteral("Y");
    }
    if (!SeriesVisible)
        yCaption.clear();

    const int32_t offset = series->DepthOffset();
    // True only for a TSeries itself, not for a subclass.
    const bool plain = typeid(*series) == typeid(TSeries);
    const bool onMarker = style == ssPoints || style == ssVolume || (style == ssLineAndPoint && l.OnMarker);
    double xValue, yValue;
    if (onMarker) {
        // If points have been removed since the click left the hit index out of range, no bubble
        // is shown.
        if (l.HitIndex < 0 || l.HitIndex >= pointCount)
            return false;
        series->MarkerHit = true;
        const TGraphData &p = *series->Points[size_t(l.HitIndex)];
        // Anchored at the item's own screen position, shifted right by the depth offset, rather
        // than at the click.
        anchor = TPoint{Graph->XToScreen(p.X) + offset, Graph->YToScreen(p.Y)};
        xValue = series->SnapX(l.X, l.Y);
        yValue = series->CurveYAt(xValue, l.Y);
    } else if (style == ssBar || style == ssZOrderBar) {
        // Bars are anchored at the stored click; only z-order bars are shifted by the depth
        // offset.
        anchor = TPoint{Graph->XToScreen(l.X) + (style == ssZOrderBar ? offset : 0), Graph->YToScreen(l.Y)};
        xValue = series->SnapX(l.X, l.Y);
        yValue = series->CurveYAt(xValue, l.Y);
    } else {
        // Lines, arrows, steps, areas, matrices and lines away from markers:
        // the curve under the click's x.
        series->MarkerHit = false;
        // A plain series keeps the click's own x; the others snap it.
        xValue = plain ? l.X : series->SnapX(l.X, l.Y);
        yValue = series->CurveYAt(l.X, l.Y);
        // No curve there: the bubble points at the click itself.
        const double anchorY = yValue == MissingValue ? l.Y : yValue;
        // Shifted right and up by the depth offset.
        anchor = TPoint{Graph->XToScreen(l.X) + offset, Graph->YToScreen(anchorY) - offset};
    }
    const QString xText = PointValue ? FormatInfoValue(FormatX, xValue, NumberOfGeneralDigits) : QString();
    const QString yText = SeriesValue ? FormatInfoValue(FormatY, yValue, NumberOfGeneralDigits) : QString();
    // The equals sign is dropped only for a plain series off its markers and not a bar, with a
    // FormatX set. In that case "X" and "12.50" become "X12.50".
    const bool xEquals = !(plain && !onMarker && style != ssBar && style != ssZOrderBar && !FormatX.isEmpty());
    const QString xLine = Joined(xCaption, xText, xEquals);
    // A "||" in the x line starts a new bubble line.
    if (!xLine.isEmpty())
        lines += xLine.split(QStringLiteral("||"));
    const QString yLine = Joined(yCaption, yText, true);
    if (!yLine.isEmpty())
        lines += yLine;
    return true;
}

// ---- Painting ------------------------------------------------------------------

void TGraphInfo::placeBubble(TInfoLocation &location, const QStringList &lines, const TPoint &anchor)
{
    TCanvas &canvas = *Graph->GetCanvas();
    // Each line is one "(" high.
    const int32_t h = canvas.TextHeight(QStringLiteral("("));
    // One line more than the text, because text starts half a line below the top. For example, two
    // lines with h 12 give height 36, text at top+6 and top+18, and 6 pixels spare below.
    const int32_t height = int32_t(lines.size() + 1) * h;
    int32_t widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, canvas.TextWidth(line));
    // The "MM" width is the horizontal margin; no lines gives width 0.
    const int32_t width = lines.isEmpty() ? 0 : widest + canvas.TextWidth(QStringLiteral("MM"));
    TInfoPosition position = Position;
    // Tries the six positions in order from Position, wrapping round; Position 4 tries 4, 5, 0, 1,
    // 2, 3. The first that fits the plot area wins. If none fits, Position is kept.
    for (int k = 0; k < 6; ++k) {
        const auto candidate = TInfoPosition((int(Position) + k) % 6);
        if (Inside(PlacedRect(candidate, anchor.X, anchor.Y, width, height, h), Graph->PlotRect)) {
            position = candidate;
            break;
        }
    }
    const TRect r = PlacedRect(position, anchor.X, anchor.Y, width, height, h);
    // Stored for MouseDown's hit test even when no bubble is drawn.
    location.BubbleRect = r;
    if (Style != isNoBubble) {
        if (Style == isRoundRect)
            canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, h / 2, h / 2);
        else
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        // The pointer from the anchor to the near edge, then its border
        // with the bubble covered in the bubble's colour.
        const bool top = r.Bottom <= anchor.Y;
        // The pointer meets the bottom row when the bubble is above the anchor, the top row when
        // it is below.
        const int32_t edge = top ? r.Bottom - 1 : r.Top;
        // The pointer's base lies between near and far on the side the bubble extends to. For
        // example, width 160 gives 10 to 20 for a round rectangle and 5 to 10 for a plain one.
        const int32_t far = Style == isRoundRect ? width / 8 : width / 16;
        const int32_t near = Style == isRoundRect ? width / 16 : width / 32;
        int32_t a, b;
        if (IsRight(position)) {
            a = anchor.X + near;
            b = anchor.X + far;
        } else if (IsLeft(position)) {
            a = anchor.X - far;
            b = anchor.X - near;
        } else {
            // A centred bubble gets a pointer base of width/32 on each side of the anchor.
            a = anchor.X - width / 32;
            b = anchor.X + width / 32;
        }
        const std::array<QPoint, 3> pointer{QPoint(anchor.X, anchor.Y), QPoint(a, edge), QPoint(b, edge)};
        canvas.Polygon(pointer);
        const TColor pen = canvas.Pen().Color;
        canvas.SetPenColor(Color);
        // The border row and the row just inside the bubble are painted in the fill colour from
        // a+1 to b. This erases the border across the pointer's base, so pointer and bubble join;
        // the pen is restored afterwards.
        for (int32_t row : {edge, top ? edge - 1 : edge + 1}) {
            canvas.MoveTo(a + 1, row);
            canvas.LineTo(b, row);
        }
        canvas.SetPenColor(pen);
    } else {
        // Without a bubble, the text is drawn with no background.
        canvas.SetBrushStyle(bsClear);
    }
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (int32_t i = 0; i < int32_t(lines.size()); ++i) {
        const QString &line = lines[i];
        const int32_t w = canvas.TextWidth(line);
        // Text is centred; without a bubble it is aligned to the anchor side instead, so it ends
        // at the anchor on the left and starts there on the right.
        int32_t x = r.Left + (width - w) / 2;
        if (Style == isNoBubble && IsLeft(position))
            x = r.Right - w;
        else if (Style == isNoBubble && IsRight(position))
            x = r.Left;
        canvas.TextOut(x, r.Top + h / 2 + i * h, line);
    }
}

void TGraphInfo::Paint()
{
    if (!Visible || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    // The clip left by earlier painting is removed before clipping to the plot area.
    canvas.RemoveClip();
    ClipToPlotArea(*Graph);
    for (TInfoEntry &entry : Locations) {
        TLayer *layer = entry.Location->Series;
        // A layer that has left the graph marks its bubble deleted here before anything about it
        // is read.
        if (!layer || Graph->IndexOfLayer(layer) < 0) {
            entry.Location->Series = nullptr;
            entry.Text = DeletedText;
            continue;
        }
        TLayerAxes axes(*Graph, *layer);
        // Pen, brush and font are set again for each bubble, because placeBubble may leave the
        // brush clear.
        canvas.SetPenStyle(psSolid);
        canvas.SetPenColor(clBlack);
        canvas.SetPenMode(pmCopy);
        canvas.SetBrush(TCanvasBrush{Color, bsSolid});
        canvas.SetFont(Font);
        QStringList lines;
        TPoint anchor;
        // If reading the texts throws, the bubble is marked deleted instead of ending the paint.
        try {
            if (!BubbleLines(entry, lines, anchor))
                continue;
        } catch (const std::exception &) {
            // A label that cannot be read: the point is gone.
            entry.Location->Series = nullptr;
            entry.Text = DeletedText;
            continue;
        }
        placeBubble(*entry.Location, lines, anchor);
    }
}
