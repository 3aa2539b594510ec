// GraphSeries: how a series paints itself: markers, lines, arrows, volume sticks, steps and areas.
#include "graph/GraphSeries.h"

#include "graph/Graph.h"
#include "graph/GraphClips.h"
#include "graph/GraphDXFUtils.h"
#include "graph/GraphPoly.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <QPoint>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Each coordinate goes through RoundPixel, so arrow-head corners land on whole pixels.
QPoint rounded(double x, double y)
{
    return QPoint(RoundPixel(x), RoundPixel(y));
}

} // namespace

// With depth the pen is darkened by 64 against the solid fill, so outlines differ from faces.
// Without depth, pen and fill share the series colour.
void TSeries::SetCommonPenAndBrush()
{
    TCanvas &canvas = *Graph->GetCanvas();
    const TColor color = GetColor();
    canvas.SetPenMode(pmCopy);
    canvas.SetPenStyle(TPenStyle(LineStyle));
    canvas.SetPenWidth(OutputLineWidth());
    canvas.SetPenColor(HasDepth() ? DarkerColor(color, 64) : color);
    canvas.SetBrush(TCanvasBrush{color, bsSolid});
}

// Returns at once without a graph or canvas. Whatever style ran, the pen width is put back to 1 at
// the end.
void TSeries::Paint()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    if (Graph->View3D != 0 && Graph->DepthCount() > 0)
        ClipOff(*Graph);
    switch (Style) {
    case ssLine:
        PaintLine();
        break;
    case ssLineAndPoint:
        PaintLine();
        PaintMarkers();
        break;
    case ssVolume:
        PaintVolume();
        PaintMarkers();
        break;
    case ssPoints:
        PaintMarkers();
        break;
    case ssPiecewiseConstant:
        PaintSteps();
        break;
    case ssBar:
        SetCommonPenAndBrush();
        break;
    case ssArea:
        PaintArea();
        break;
    case ssArrow:
        PaintArrows();
        break;
    default: {
        const int32_t n = ItemCount();
        const bool inverted = FUsesX2 ? Graph->XAxis2->Inverted : Graph->XAxis->Inverted;
        for (int32_t k = 0; k < n; ++k) {
            // When the X axis in use is inverted the bars are walked from the end. For example,
            // with n = 3 the order is 2, 1, 0.
            const int32_t i = inverted ? n - 1 - k : k;
            GetData(i);
            TCanvas &canvas = *Graph->GetCanvas();
            canvas.SetPenColor(GetColor());
            canvas.SetPenMode(pmCopy);
            canvas.SetPenStyle(psSolid);
            DrawZOrderBar(i);
        }
        break;
    }
    }
    Graph->GetCanvas()->SetPenWidth(1);
}

void TSeries::PaintMarkers()
{
    if (!MarkersVisible)
        return;
    // The step is stored back as 1, so the modulo below never divides by zero.
    if (MarkerStep == 0)
        MarkerStep = 1;
    const int32_t n = ItemCount();
    TRealRect w;
    Graph->GetWorld(w);
    const bool xLog = Graph->CurrentXLog(), yLog = Graph->CurrentYLog();
    for (int32_t i = 0; i < n; ++i) {
        // All points get markers when MarkerStep*3 >= n; otherwise every MarkerStep-th point plus
        // the last. For example, n = 10 and step 4 gives 12 >= 10, so all ten. Step 2 gives 6 <
        // 10, so points 0, 2, 4, 6, 8 and 9.
        if (!(MarkerStep * 3 >= n || i % MarkerStep == 0 || i == n - 1))
            continue;
        TGraphData &point = *GetData(i);
        // Items are segments from Prev to their own point (see PaintLine), so the first item's
        // marker sits on its segment's start.
        const double x = i == 0 ? point.PrevX : point.X;
        const double y = i == 0 ? point.PrevY : point.Y;
        // GetWorld's window is in logarithms on log axes, so the test compares logarithms, while
        // DrawAt still receives raw values. Points outside it or without a Marker are skipped.
        const double tx = xLog ? Graph->SafeLog10(x) : x;
        const double ty = yLog ? Graph->SafeLog10(y) : y;
        if (tx < w.X1 || tx > w.X2 || ty < w.Y1 || ty > w.Y2 || !point.Marker)
            continue;
        SetCommonPenAndBrush();
        point.Marker->DrawAt(x, y);
    }
}

void TSeries::PaintLine()
{
    const int32_t n = ItemCount();
    const bool depth = HasDepth();
    // A flat line leaves pen and brush as they are: they are set for each
    // point only when the points carry their own colours or ribbons are drawn.
    const bool penForEachPoint = PointColors || depth;
    if (n > 0 && !penForEachPoint)
        SetCommonPenAndBrush();
    TGraph::TWorldLines lines(*Graph);
    for (int32_t i = 0; i < n; ++i) {
        // Prefetch is only a hint; the bound keeps the index inside Points.
        if (i + 16 < n)
            __builtin_prefetch(&Points[size_t(i) + 16]->PrevX);
        CurrentPoint = i; // as GetData
        const TGraphData &p = *Points[size_t(i)];
        if (penForEachPoint)
            SetCommonPenAndBrush();
        if (depth)
            Graph->DrawWorldRibbon(p.PrevX, p.PrevY, p.X, p.Y);
        else
            lines.Draw(p.PrevX, p.PrevY, p.X, p.Y);
    }
}

// The head's corners are rounded step by step, as they are formed.
void TSeries::PaintArrows()
{
    // l is the bar width in pixels and u the text unit. Their product scales the head.
    const double l = BarPixelWidth();
    const double u = Graph->TextUnit;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        const TGraphData &p = *GetData(i);
        // A zero-length arrow has no direction and is skipped.
        if (p.PrevX == p.X && p.PrevY == p.Y)
            continue;
        SetCommonPenAndBrush();
        Graph->DrawWorldLine(p.PrevX, p.PrevY, p.X, p.Y);
        // A drawing export takes the shaft only.
        if (Graph->DXFWriter.Active)
            continue;
        const int32_t x1 = Graph->XToScreen(p.PrevX), y1 = Graph->YToScreen(p.PrevY);
        const int32_t x2 = Graph->XToScreen(p.X), y2 = Graph->YToScreen(p.Y);
        double t;
        // t is the pixel direction turned by a quarter turn. A horizontal arrow gets 3π/2 pointing
        // left and π/2 otherwise, which includes screen-equal ends.
        if (y1 == y2)
            t = x1 > x2 ? 3 * Pi / 2 : Pi / 2;
        else
            t = double(GraphUtils::ArcTan2(double(x2) - x1, double(y2) - y1)) + Pi / 2;
        // b lies half a scaled length back from the tip, and tip works out to (x2, y2) again. For
        // example, l = 10, u = 1, pointing right gives b = (x2-5, y2). The corners are then (x2-6,
        // y2±3) after the one-unit shift nx, ny away from the tip.
        const QPoint b = rounded(x2 - std::sin(t) * l / 2 * u, y2 + std::cos(t) * l / 2 * u);
        const double side = 0.3 * l * u;
        const double nx = u * std::cos(t + Pi / 2), ny = u * std::sin(t + Pi / 2);
        QPoint s1 = rounded(b.x() + side * std::cos(t), b.y() + side * std::sin(t));
        s1 = rounded(s1.x() + nx, s1.y() + ny);
        const QPoint tip = rounded(b.x() + l / 2 * u * std::cos(t - Pi / 2), b.y() + l / 2 * u * std::sin(t - Pi / 2));
        QPoint s2 = rounded(b.x() - side * std::cos(t), b.y() - side * std::sin(t));
        s2 = rounded(s2.x() + nx, s2.y() + ny);
        // Pen and brush both take the plain series colour, so the head is one solid colour even
        // with depth.
        const TColor color = GetColor();
        Graph->GetCanvas()->SetPenColor(color);
        Graph->GetCanvas()->SetBrush(TCanvasBrush{color, bsSolid});
        const std::array<QPoint, 5> head = {b, s1, tip, s2, b};
        Graph->GetCanvas()->Polygon(head);
    }
}

// Sticks go down to 1 when OwnYLog holds, else to 0. Each item draws one at its start and the last
// item one more at its end, so n items give n+1 sticks.
void TSeries::PaintVolume()
{
    const double base = OwnYLog() ? 1 : 0;
    auto stick = [this, base](double x, double y) {
        if (HasDepth())
            Graph->DrawWorldRibbon(x, y, x, base);
        else
            Graph->DrawWorldLine(x, y, x, base);
    };
    const int32_t n = ItemCount();
    for (int32_t i = 0; i < n; ++i) {
        const TGraphData &p = *GetData(i);
        SetCommonPenAndBrush();
        stick(p.PrevX, p.PrevY);
        if (i == n - 1)
            stick(p.X, p.Y);
    }
}

// Builds a staircase: each neighbouring pair gets a run at the left point's Y up to the next X,
// then a riser to the next Y. The last pair has no riser, so n points give n-1 runs and n-2
// risers, and fewer than two points draw nothing.
void TSeries::PaintSteps()
{
    const int32_t n = ItemCount();
    TCanvas &canvas = *Graph->GetCanvas();
    for (int32_t i = 0; i + 1 < n; ++i) {
        const TGraphData &p = *GetData(i);
        const TGraphData &next = *Points[size_t(i) + 1];
        const TColor color = GetColor();
        canvas.SetPenStyle(TPenStyle(LineStyle));
        canvas.SetPenWidth(OutputLineWidth());
        if (HasDepth()) {
            canvas.SetPenColor(DarkerColor(color, 64));
            canvas.SetBrush(TCanvasBrush{color, bsSolid});
            Graph->DrawWorldRibbon(p.X, p.Y, next.X, p.Y);
            if (i + 2 < n)
                Graph->DrawWorldRibbon(next.X, p.Y, next.X, next.Y);
        } else {
            canvas.SetPenColor(color);
            canvas.SetBrushStyle(bsClear);
            Graph->DrawWorldLine(p.X, p.Y, next.X, p.Y);
            if (i + 2 < n)
                Graph->DrawWorldLine(next.X, p.Y, next.X, next.Y);
        }
    }
}

// GetRealWorld undoes logarithms, so a log Y window with Y1 = -1 returns 0.1.
double TSeries::VisibleBottom() const
{
    TRealRect w;
    Graph->GetRealWorld(w);
    return w.Y1;
}

// Each point's quadrilateral down to the window's lower edge, clipped to the
// window widened by a pixel, in the axes' logarithms where they are
// logarithmic.
void TSeries::PaintArea()
{
    const bool xLog = Graph->CurrentXLog(), yLog = Graph->CurrentYLog();
    const double base = VisibleBottom();
    TRealRect w;
    Graph->GetWorld(w);
    // One pixel in world units is the distance between pixels 0 and 1. fabs covers axes running
    // either way.
    const double px = std::fabs(Graph->ScreenToX(1) - Graph->ScreenToX(0));
    const double py = std::fabs(Graph->ScreenToY(1) - Graph->ScreenToY(0));
    TClip clipper;
    clipper.SetWindow(w.X1 - px, w.Y1 - py, w.X2 + px, w.Y2 + py);
    // Clipping happens in axis units because w is in them, and results come back through 10^v. A
    // value below MinimumLogValue therefore returns as MinimumLogValue.
    auto toAxis = [this](double v, bool log) { return log ? Graph->SafeLog10(v) : v; };
    auto fromAxis = [](double v, bool log) { return log ? std::pow(10.0, v) : v; };
    auto clipped = [&](const TGraphData &p) {
        std::vector<TRealPoint> quad = {{p.PrevX, p.PrevY}, {p.X, p.Y}, {p.X, base}, {p.PrevX, base},
                                        {p.PrevX, p.PrevY}};
        for (TRealPoint &q : quad)
            q = TRealPoint{toAxis(q.X, xLog), toAxis(q.Y, yLog)};
        std::vector<TRealPoint> result = clipper.ClipPolygon(quad);
        for (TRealPoint &q : result)
            q = TRealPoint{fromAxis(q.X, xLog), fromAxis(q.Y, yLog)};
        return result;
    };
    TCanvas &canvas = *Graph->GetCanvas();
    // This first pass draws ribbons for vertical edges and for horizontal edges above base, shaded
    // darker by 32. Edges on the base are skipped. It runs before any face, so the faces of the
    // second loop cover it.
    if (HasDepth()) {
        for (int32_t i = 0; i < ItemCount(); ++i) {
            const std::vector<TRealPoint> poly = clipped(*GetData(i));
            const TColor shade = DarkerColor(GetColor(), 32);
            canvas.SetPenColor(shade);
            canvas.SetBrush(TCanvasBrush{shade, bsSolid});
            for (size_t k = 1; k < poly.size(); ++k) {
                const TRealPoint &a = poly[k - 1], &b = poly[k];
                const bool vertical = a.X == b.X;
                const bool upperHorizontal = a.Y == b.Y && a.Y > base;
                if (vertical || upperHorizontal)
                    Graph->DrawWorldRibbon(a.X, a.Y, b.X, b.Y);
            }
        }
    }
    for (int32_t i = 0; i < ItemCount(); ++i) {
        const TGraphData &p = *GetData(i);
        const std::vector<TRealPoint> poly = clipped(p);
        const TColor color = GetColor();
        canvas.SetPenStyle(psSolid);
        canvas.SetBrush(TCanvasBrush{color, bsSolid});
        if (HasDepth()) {
            canvas.SetPenColor(DarkerColor(color, 64));
            Graph->DrawWorldRibbon(p.PrevX, p.PrevY, p.X, p.Y);
        }
        canvas.SetPenColor(color);
        // A quad wholly outside the widened window clips to nothing: no face is drawn, though the
        // top ribbon above already was.
        if (poly.empty())
            continue;
        TPoly shape;
        for (const TRealPoint &q : poly)
            shape.Add(q.X, q.Y);
        Graph->DrawWorldPolygon3D(shape);
    }
}
