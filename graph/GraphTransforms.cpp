// Graph: TGraph's transforms between world values and pixels, and its world windows.
#include "graph/Graph.h"

#include "graph/GraphLayer.h"
#include "graph/GraphUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void order(double &a, double &b)
{
    if (a > b)
        std::swap(a, b);
}

} // namespace

// Clamping first turns zero or negative input into log10(MinimumLogValue) instead of -inf or NaN.
double TGraph::SafeLog10(double x) const
{
    return std::log10(std::max(x, MinimumLogValue));
}

// Inverts px = x·KX + BX, or the X2 form when CurrentUsesX2 is set.
double TGraph::ScreenToX(double px) const
{
    if (CurrentUsesX2)
        return ScreenToX2(px);
    return (px - BX) / KX;
}

double TGraph::ScreenToX2(double px) const
{
    return (px - BX2) / KX2;
}

double TGraph::ScreenToY(double py) const
{
    if (CurrentUsesY2)
        return ScreenToY2(py);
    return (py - BY) / KY;
}

double TGraph::ScreenToY2(double py) const
{
    return (py - BY2) / KY2;
}

// The pixels are worked out unrounded first: a value that is not finite or
// lies beyond the 32-bit range makes the answer 0.
int32_t TGraph::ScreenAngle(double angle) const
{
    // Projects a 1000-unit world vector at the angle from the window's lower corner and measures
    // it in pixels, so axis scales and directions are folded in.
    const bool x2 = layerUsesX2(), y2 = layerUsesY2();
    const double a = angle * std::numbers::pi / 180;
    auto pixelX = [&](double x) {
        return x2 ? rawPixel(XAxis2->Log, KX2, BX2, x) : rawPixel(XAxis->Log, KX, BX, x);
    };
    auto pixelY = [&](double y) {
        return y2 ? rawPixel(YAxis2->Log, KY2, BY2, y) : rawPixel(YAxis->Log, KY, BY, y);
    };
    const double xMin = x2 ? World2.X1 : World.X1;
    const double yMin = y2 ? World2.Y1 : World.Y1;
    const double raw[4] = {pixelX(xMin), pixelX(std::cos(a) * 1000 + xMin), pixelY(yMin),
                           pixelY(std::sin(a) * 1000 + yMin)};
    for (double v : raw)
        if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0)
            return 0;
    const int32_t px0 = RoundPixel(raw[0]), px1 = RoundPixel(raw[1]);
    const int32_t py0 = RoundPixel(raw[2]), py1 = RoundPixel(raw[3]);
    if (px1 == px0)
        return 90;
    // Screen Y grows downward, so py0 - py1 makes upward positive. For example, equal pixel scales
    // and angle 45 give 45.
    return RoundPixel(std::atan2(double(py0) - py1, double(px1) - px0) * 180 / std::numbers::pi);
}

// X bounds and Y bounds are picked independently, so a layer on X2 and Y1 mixes World2's X with
// World's Y.
void TGraph::GetRawWorld(TRealRect &r) const
{
    const TRealRect &wx = layerUsesX2() ? World2 : World;
    const TRealRect &wy = layerUsesY2() ? World2 : World;
    r = TRealRect{wx.X1, wy.Y1, wx.X2, wy.Y2};
}

// Orders both pairs, so {5, 0, 1, 2} becomes {1, 0, 5, 2}.
void TGraph::GetWorld(TRealRect &r) const
{
    GetRawWorld(r);
    order(r.X1, r.X2);
    order(r.Y1, r.Y2);
}

// GetWorld is in logarithms on log axes; raising 10 to it turns 0..2 into 1..100.
void TGraph::GetRealWorld(TRealRect &r) const
{
    GetWorld(r);
    if (CurrentXLog()) {
        r.X1 = std::pow(10.0, r.X1);
        r.X2 = std::pow(10.0, r.X2);
    }
    if (CurrentYLog()) {
        r.Y1 = std::pow(10.0, r.Y1);
        r.Y2 = std::pow(10.0, r.Y2);
    }
}

// Only World is assigned; World2 is left as it was. All four axes then get ApplyRange before
// Layout.
void TGraph::SetWorld(const TRealRect &r)
{
    World = r;
    XAxis->ApplyRange();
    YAxis->ApplyRange();
    XAxis2->ApplyRange();
    YAxis2->ApplyRange();
    Layout();
}

// Y1 goes to Bottom and Y2 to Top. The swaps keep Left <= Right and Top <= Bottom whichever way
// the axes run.
void TGraph::WorldToScreenRect(const TRealRect &r, TRect &rect) const
{
    rect.Left = XToScreen(r.X1);
    rect.Right = XToScreen(r.X2);
    rect.Bottom = YToScreen(r.Y1);
    rect.Top = YToScreen(r.Y2);
    if (rect.Left > rect.Right)
        std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom)
        std::swap(rect.Top, rect.Bottom);
}

// Solves p1 + t(p2-p1) = q1 + u(q2-q1), with both t and u in [0,1] and endpoints included. d = 0
// (parallel or collinear) reports none. For example, (0,0)-(2,2) against (0,2)-(2,0) gives d = -8,
// t = 0.5 and p = (1,1).
bool TGraph::SegmentIntersection(const TRealPoint &p1, const TRealPoint &p2, const TRealPoint &q1,
                                 const TRealPoint &q2, TRealPoint &p)
{
    const double d = (p2.Y - p1.Y) * (q1.X - q2.X) - (q1.Y - q2.Y) * (p2.X - p1.X);
    if (d == 0)
        return false;
    const double t = ((q1.X - q2.X) * (q1.Y - p1.Y) - (q1.Y - q2.Y) * (q1.X - p1.X)) / d;
    const double u = ((p2.Y - p1.Y) * (q1.X - p1.X) - (p2.X - p1.X) * (q1.Y - p1.Y)) / d;
    if (!(t >= 0 && t <= 1 && u >= 0 && u <= 1))
        return false;
    p = TRealPoint{p1.X + t * (p2.X - p1.X), p1.Y + t * (p2.Y - p1.Y)};
    return true;
}
