// GraphClips: clips a closed polygon of world points to a rectangular window, edge by edge.
#include "graph/GraphClips.h"

#include <algorithm>

void TClip::SetWindow(double x1, double y1, double x2, double y2)
{
    // Storing the window ordered lets setEdge and Inside assume min <= max, whichever corners were
    // given.
    ClipXMin = std::min(x1, x2);
    ClipXMax = std::max(x1, x2);
    ClipYMin = std::min(y1, y2);
    ClipYMax = std::max(y1, y2);
}

void TClip::setEdge(int32_t kind)
{
    // Kinds other than 1 to 3 select the left edge, and Inside treats them the same way.
    EdgeKind = kind;
    switch (kind) {
    case 1:
        EdgeA = {ClipXMin, ClipYMin};
        EdgeB = {ClipXMax, ClipYMin};
        break;
    case 2:
        EdgeA = {ClipXMax, ClipYMin};
        EdgeB = {ClipXMax, ClipYMax};
        break;
    case 3:
        EdgeA = {ClipXMin, ClipYMax};
        EdgeB = {ClipXMax, ClipYMax};
        break;
    default:
        EdgeA = {ClipXMin, ClipYMin};
        EdgeB = {ClipXMin, ClipYMax};
        break;
    }
}

bool TClip::Inside(const TRealPoint &p) const
{
    switch (EdgeKind) {
    case 1: return p.Y > ClipYMin;
    case 2: return p.X < ClipXMax;
    case 3: return p.Y < ClipYMax;
    default: return p.X > ClipXMin;
    }
}

bool TClip::EdgeCrossing(const TRealPoint &p, const TRealPoint &q, TRealPoint &crossing) const
{
    // The crossing comes from the cross product of the edge and the segment. A zero denominator
    // means they are parallel and never cross.
    const double ex = EdgeB.X - EdgeA.X, ey = EdgeB.Y - EdgeA.Y;
    const double sx = q.X - p.X, sy = q.Y - p.Y;
    const double d = ex * sy - ey * sx;
    if (d == 0)
        return false;
    const double t = ((p.X - EdgeA.X) * sy - (p.Y - EdgeA.Y) * sx) / d;
    crossing = {EdgeA.X + t * ex, EdgeA.Y + t * ey};
    // For a horizontal or vertical segment the fixed coordinate is copied from p, so rounding
    // cannot push the crossing out of the bounding box. Example: lower edge y = 0 from x = 0 to
    // 10, segment (2,-2) to (2,2): d = 40, t = 0.2, crossing (2,0).
    if (sy == 0)
        crossing.Y = p.Y;
    if (sx == 0)
        crossing.X = p.X;
    return crossing.X >= std::min(p.X, q.X) && crossing.X <= std::max(p.X, q.X)
           && crossing.Y >= std::min(p.Y, q.Y) && crossing.Y <= std::max(p.Y, q.Y);
}

void TClip::ClipEdge(int32_t kind, const std::vector<TRealPoint> &in, std::vector<TRealPoint> &out)
{
    setEdge(kind);
    out.clear();
    const size_t n = in.size();
    if (n == 0)
        return;
    TRealPoint crossing;
    if (Inside(in[0]))
        out.push_back(in[0]);
    // The loop stops before the last point, which is the closing copy of the first and has already
    // been tested.
    for (size_t j = 1; j + 1 < n; ++j) {
        if (EdgeCrossing(in[j - 1], in[j], crossing))
            out.push_back(crossing);
        if (Inside(in[j]))
            out.push_back(in[j]);
    }
    if (n >= 2 && EdgeCrossing(in[n - 2], in[n - 1], crossing))
        out.push_back(crossing);
    // The output is closed by repeating its first point, which is what the next pass expects.
    if (!out.empty())
        out.push_back(out.front());
}

std::vector<TRealPoint> TClip::ClipPolygon(const std::vector<TRealPoint> &points)
{
    // The two buffers take turns as input and output. An empty pass stops the remaining passes.
    std::vector<TRealPoint> first, second;
    ClipEdge(1, points, first);
    if (first.empty())
        return {};
    ClipEdge(2, first, second);
    if (second.empty())
        return {};
    ClipEdge(3, second, first);
    if (first.empty())
        return {};
    ClipEdge(4, first, second);
    // Three points or fewer hold at most two distinct corners, so nothing with an area remains.
    if (second.size() <= 3)
        return {};
    return second;
}
