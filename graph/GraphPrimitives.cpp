// Graph: TGraph's world drawing primitives, clipped in world coordinates and shifted to the layer's 3D slot.
#include "graph/Graph.h"

#include "graph/GraphDXFUtils.h"
#include "graph/GraphLayer.h"
#include "graph/GraphPoly.h"
#include "graph/GraphUtils.h"

#include <QPoint>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The x test is widened by xSlack on both sides; for a bar bottom, y may lie up to a hundredth of
// its own value below the window's lower edge (w.Y1 100, y 99.5 passes, since 100 - 0.995 =
// 99.005).
bool insideWindow(const TRealRect &w, double x, double y, double xSlack, bool barBottom)
{
    const bool inX = x >= w.X1 - xSlack && x <= w.X2 + xSlack;
    const bool inY = (y >= w.Y1 || (barBottom && y >= w.Y1 - y / 100)) && y <= w.Y2;
    return inX && inY;
}

// Turns a value clipped in log10 units back into an axis value.
double raise10(double v)
{
    return std::pow(10.0, v);
}

} // namespace

// The current layer's depth slot in pixels: Depth3D 30 over 3 layers puts index 2 at 20; 0 when no
// layer takes depth.
int32_t TGraph::layerOffset() const
{
    const int32_t count = DepthCount();
    if (count <= 0)
        return 0;
    return RoundPixel(double(DepthIndex(CurrentLayer)) * Depth3D / count);
}

// One slot's width, e.g. 30 / 3 = 10 pixels, and 0 without depth layers.
int32_t TGraph::slotWidth() const
{
    const int32_t count = DepthCount();
    return count > 0 ? RoundPixel(double(Depth3D) / count) : 0;
}

// DXF output falls back to layer "0" when no layer is being painted.
QString TGraph::dxfLayer() const
{
    return CurrentLayer ? CurrentLayer->Name : QStringLiteral("0");
}

// Black when there is no canvas.
TColor TGraph::dxfColor() const
{
    return Canvas ? Canvas->Pen().Color : clBlack;
}

// The window's edges are tried in a fixed order: left, upper, then right and
// lower while fewer than two crossings are known; a corner met by two edges
// is one crossing. A segment with both ends outside that only touches a
// corner draws nothing.
bool TGraph::clipSegment(const TRealRect &w, double &x1, double &y1, double &x2, double &y2, double xSlack,
                         bool barBottom) const
{
    const bool firstInside = insideWindow(w, x1, y1, xSlack, barBottom);
    const bool secondInside = insideWindow(w, x2, y2, xSlack, barBottom);
    // With both ends inside, the segment keeps its ends and no edge is tried.
    if (firstInside && secondInside)
        return true;
    const TRealPoint p1{x1, y1}, p2{x2, y2};
    // Edges in the order left (X1), upper (Y2), right (X2), lower (Y1).
    const std::array<std::array<TRealPoint, 2>, 4> edges = {{
        {TRealPoint{w.X1, w.Y1}, TRealPoint{w.X1, w.Y2}},
        {TRealPoint{w.X1, w.Y2}, TRealPoint{w.X2, w.Y2}},
        {TRealPoint{w.X2, w.Y2}, TRealPoint{w.X2, w.Y1}},
        {TRealPoint{w.X1, w.Y1}, TRealPoint{w.X2, w.Y1}},
    }};
    TRealPoint crossings[2];
    int found = 0;
    for (size_t e = 0; e < edges.size(); ++e) {
        if (e >= 2 && found >= 2)
            break;
        TRealPoint p;
        if (SegmentIntersection(p1, p2, edges[e][0], edges[e][1], p))
            crossings[found++] = p;
        // Two edges meeting at a corner yield the same point: it counts once.
        if (e >= 1 && found == 2 && crossings[0] == crossings[1])
            found = 1;
    }
    if (found == 0)
        return false;
    // Two crossings replace both ends, whichever had passed the slack-widened test; the
    // later-found crossing becomes the first end.
    if (found == 2) {
        x1 = crossings[1].X, y1 = crossings[1].Y;
        x2 = crossings[0].X, y2 = crossings[0].Y;
        return true;
    }
    // One crossing with both ends outside is a corner touch.
    if (!firstInside && !secondInside)
        return false;
    // The end that lay outside moves to the crossing; the inside end stays.
    if (!firstInside)
        x1 = crossings[0].X, y1 = crossings[0].Y;
    else
        x2 = crossings[0].X, y2 = crossings[0].Y;
    return true;
}

// A fresh TWorldLines per call, so this path never reuses a previous segment's pixel ends.
void TGraph::DrawWorldLine(double x1, double y1, double x2, double y2)
{
    TWorldLines(*this).Draw(x1, y1, x2, y2);
}

TGraph::TWorldLines::TWorldLines(TGraph &graph) : graph_(graph)
{
    // The window is read once per drawer, so later segments are clipped against the same
    // rectangle.
    graph.GetWorld(window_);
    // Counting the layers is left to three-dimensional views.
    const int32_t depthCount = graph.View3D != 0 ? graph.DepthCount() : 0;
    if (depthCount > 0) {
        // The layer's share of the depth, turned into world units: with Depth3D 30 pixels and 3
        // layers, index 1 shifts the window by what 10 pixels span along x and y.
        const double share = double(graph.DepthIndex(graph.CurrentLayer)) / depthCount;
        const double dx = (graph.ScreenToX(graph.Depth3D) - graph.ScreenToX(0)) * share;
        // Screen y grows downwards, so ScreenToY(0) minus ScreenToY(Depth3D) is the upward shift.
        const double dy = (graph.ScreenToY(0) - graph.ScreenToY(graph.Depth3D)) * share;
        OffsetRealRect(window_, dx, dy);
    }
    xLog_ = graph.CurrentXLog();
    yLog_ = graph.CurrentYLog();
}

void TGraph::TWorldLines::Draw(double x1, double y1, double x2, double y2)
{
    TGraph &g = graph_;
    // DXF takes the raw world ends, before any log or clipping.
    if (DXFWriter.Active) {
        DXFWriter.Line(g.dxfLayer(), g.dxfColor(), x1, y1, x2, y2);
        return;
    }
    // On a log axis the clip works in log10 units, and the ends are raised back before the screen
    // conversion.
    if (xLog_)
        x1 = g.SafeLog10(x1), x2 = g.SafeLog10(x2);
    if (yLog_)
        y1 = g.SafeLog10(y1), y2 = g.SafeLog10(y2);
    // Most segments of a series lie wholly inside.
    const TRealRect &w = window_;
    const bool inside = x1 >= w.X1 && x1 <= w.X2 && y1 >= w.Y1 && y1 <= w.Y2 && x2 >= w.X1 && x2 <= w.X2 &&
                        y2 >= w.Y1 && y2 <= w.Y2;
    if (!inside && !g.clipSegment(window_, x1, y1, x2, y2, 0, false))
        return;
    if (xLog_)
        x1 = raise10(x1), x2 = raise10(x2);
    if (yLog_)
        y1 = raise10(y1), y2 = raise10(y2);
    // Checked after clipping, so a segment outside the window returns before the canvas is looked
    // at.
    if (!g.Canvas)
        return;
    // A series' segment mostly starts where the one before ended.
    const bool sameStart = haveEnd_ && std::bit_cast<uint64_t>(x1) == std::bit_cast<uint64_t>(endX_) &&
                           std::bit_cast<uint64_t>(y1) == std::bit_cast<uint64_t>(endY_);
    const int32_t px1 = sameStart ? endPx_ : g.XToScreen(x1), py1 = sameStart ? endPy_ : g.YToScreen(y1);
    const int32_t px2 = g.XToScreen(x2), py2 = g.YToScreen(y2);
    haveEnd_ = true;
    endX_ = x2;
    endY_ = y2;
    endPx_ = px2;
    endPy_ = py2;
    // A segment that falls on a single pixel is set as a dot, so it still shows.
    if (px1 == px2 && py1 == py2) {
        g.Canvas->SetPixel(px1, py1, g.Canvas->Pen().Color);
        return;
    }
    g.Canvas->MoveTo(px1, py1);
    g.Canvas->LineTo(px2, py2);
}

bool TGraph::ribbonEnds(double x1, double y1, double x2, double y2, double xSlackPixels, bool barBottom, QPoint &a,
                        QPoint &b)
{
    TRealRect w;
    GetWorld(w);
    const bool xLog = CurrentXLog(), yLog = CurrentYLog();
    if (xLog)
        x1 = SafeLog10(x1), x2 = SafeLog10(x2);
    if (yLog)
        y1 = SafeLog10(y1), y2 = SafeLog10(y2);
    // The slack in pixels becomes a world width, e.g. what 2 pixels span along x; it is 0 for a
    // window with no width.
    const double slack = w.X1 == w.X2 ? 0 : std::fabs(ScreenToX(xSlackPixels) - ScreenToX(0));
    if (!clipSegment(w, x1, y1, x2, y2, slack, barBottom))
        return false;
    if (xLog)
        x1 = raise10(x1), x2 = raise10(x2);
    if (yLog)
        y1 = raise10(y1), y2 = raise10(y2);
    a = QPoint(XToScreen(x1), YToScreen(y1));
    b = QPoint(XToScreen(x2), YToScreen(y2));
    return true;
}

void TGraph::drawRibbon(QPoint a, QPoint b)
{
    if (!Canvas)
        return;
    // A band from a to b, shifted up and right by the layer's slot and reaching one slot further:
    // with o and w both 10, a at (100,200) gives corners (110,190) and (120,180); the fifth point
    // closes the outline.
    const int32_t o = layerOffset(), w = slotWidth();
    const std::array<QPoint, 5> corners = {QPoint(a.x() + o, a.y() - o), QPoint(a.x() + o + w, a.y() - o - w),
                                           QPoint(b.x() + o + w, b.y() - o - w), QPoint(b.x() + o, b.y() - o),
                                           QPoint(a.x() + o, a.y() - o)};
    Canvas->Polygon(corners);
}

void TGraph::DrawWorldRibbon(double x1, double y1, double x2, double y2)
{
    // In DXF a ribbon becomes a flat line.
    if (DXFWriter.Active) {
        DXFWriter.Line(dxfLayer(), dxfColor(), x1, y1, x2, y2);
        return;
    }
    QPoint a, b;
    if (ribbonEnds(x1, y1, x2, y2, 2, false, a, b))
        drawRibbon(a, b);
}

void TGraph::DrawBarRibbon(double x1, double y1, double x2, double y2)
{
    // Bar ribbons are left out of DXF output.
    if (DXFWriter.Active)
        return;
    QPoint a, b;
    // Three pixels of x slack and the bar-bottom allowance below the window.
    if (ribbonEnds(x1, y1, x2, y2, 3, true, a, b))
        drawRibbon(a, b);
}

bool TGraph::clampToWorld(TRealRect &r, bool testY) const
{
    TRealRect w;
    GetRealWorld(w);
    // A rectangle entirely beyond the window's left or right edge by more than one pixel's width
    // is dropped.
    const double s = std::fabs(ScreenToX(1) - ScreenToX(0));
    if (r.X1 > w.X2 + s || r.X2 < w.X1 - s)
        return false;
    if (testY && (r.Y2 < w.Y1 || r.Y1 > w.Y2))
        return false;
    // Without the y test, the y limits are still clamped to the window.
    r.X2 = std::min(r.X2, w.X2);
    r.X1 = std::max(r.X1, w.X1);
    r.Y1 = std::max(r.Y1, w.Y1);
    r.Y2 = std::min(r.Y2, w.Y2);
    return true;
}

void TGraph::DrawWorldRect(const TRealRect &rect)
{
    if (DXFWriter.Active) {
        DXFWriter.Rectangle(rect, dxfLayer(), dxfColor());
        return;
    }
    TRealRect r = rect;
    if (!Canvas || !clampToWorld(r, true))
        return;
    Canvas->Rectangle(XToScreen(r.X1), YToScreen(r.Y2), XToScreen(r.X2), YToScreen(r.Y1));
}

void TGraph::DrawWorldBar(const TRealRect &rect, bool gradient)
{
    if (DXFWriter.Active) {
        DXFWriter.Rectangle(rect, dxfLayer(), dxfColor());
        return;
    }
    TRealRect r = rect;
    // On an inverted y axis the y rejection is skipped; the y limits are clamped all the same.
    if (!Canvas || !clampToWorld(r, !YAxis->Inverted))
        return;
    // On an inverted axis the ends come out the other way round on the
    // screen; the extra pixel belongs to whichever lies right.
    const int32_t o = layerOffset();
    int32_t left = XToScreen(r.X1) + o, right = XToScreen(r.X2) + o;
    int32_t top = YToScreen(r.Y2) - o, bottom = YToScreen(r.Y1) - o;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // The extra pixel widens the bar on its right; the plain rectangle also reaches one pixel
    // lower.
    ++right;
    if (gradient) {
        const TColor brush = Canvas->Brush().Color;
        // The fill runs from the brush colour to a shade of it lightened by 228.
        GradientFill(*Canvas, TRect{left, top, right, bottom}, brush, false, LighterColor(brush, 228));
    } else {
        Canvas->Rectangle(left, top, right, bottom + 1);
    }
}

void TGraph::FillWorldRect(const TRealRect &r)
{
    if (DXFWriter.Active) {
        DXFWriter.Solid(r, dxfLayer(), dxfColor());
        return;
    }
    // No clipping and no depth offset here.
    if (Canvas)
        Canvas->FillRect(XToScreen(r.X1), YToScreen(r.Y2), XToScreen(r.X2), YToScreen(r.Y1));
}

// The points go to a growing array, so a polygon of any size is drawn.
void TGraph::drawPolygon(const TPoly &poly, int32_t offset)
{
    std::vector<QPoint> points;
    points.reserve(size_t(poly.Count()));
    for (int32_t i = 1; i <= poly.Count(); ++i)
        points.emplace_back(XToScreen(poly.GetX(i)) + offset, YToScreen(poly.GetY(i)) - offset);
    // DXF takes the screen points as lines between neighbours, with no line from the last point
    // back to the first.
    if (DXFWriter.Active) {
        for (size_t i = 1; i < points.size(); ++i)
            DXFWriter.Line(dxfLayer(), dxfColor(), points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
        return;
    }
    // An empty polygon draws nothing.
    if (Canvas && !points.empty())
        Canvas->Polygon(points);
}

void TGraph::DrawWorldPolygon(const TPoly &poly)
{
    drawPolygon(poly, 0);
}

void TGraph::DrawWorldPolygon3D(const TPoly &poly)
{
    const int32_t count = DepthCount();
    // Integer division, not rounded like layerOffset: index 1, Depth3D 30 and 4 layers give 7
    // here, against 8 there.
    drawPolygon(poly, count > 0 ? DepthIndex(CurrentLayer) * Depth3D / count : 0);
}

void TGraph::DrawWorldEllipse(const TRealRect &r)
{
    if (DXFWriter.Active) {
        const double cx = (r.X1 + r.X2) / 2, cy = (r.Y1 + r.Y2) / 2;
        // The radius averages the half-width and half-height: x 0 to 4, y 0 to 2 gives (2 + 1) / 2
        // = 1.5.
        DXFWriter.Circle(dxfLayer(), dxfColor(), cx, cy, (std::fabs(cx - r.X1) + std::fabs(cy - r.Y2)) / 2);
        return;
    }
    if (!Canvas)
        return;
    TRect rect;
    // The screen ellipse takes no depth offset and no clipping.
    WorldToScreenRect(r, rect);
    Canvas->Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom);
}
