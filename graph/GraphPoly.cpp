// GraphPoly: a polygon of world points with its bounding box and a point-in-polygon test.
#include "graph/GraphPoly.h"

#include <algorithm>

TPoly::TPoly(int32_t n, const TRealPoint *points)
{
    for (int32_t i = 0; i < n; ++i)
        Add(points[i].X, points[i].Y);
}

// The first point sets the box to itself, so the zero defaults never enter it; every later point
// can only widen it.
int32_t TPoly::Add(double x, double y)
{
    if (Points.empty()) {
        XMin = XMax = x;
        YMin = YMax = y;
    } else {
        XMin = std::min(XMin, x);
        XMax = std::max(XMax, x);
        YMin = std::min(YMin, y);
        YMax = std::max(YMax, y);
    }
    Points.push_back(TRealPoint{x, y});
    return Count() - 1;
}

bool TPoly::Contains(double x, double y) const
{
    const int32_t n = Count();
    int32_t crossings = 0;
    // Indices run 1 to n, with prev and next wrapping round the ends; an empty polygon runs no
    // pass and so contains nothing.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t prev = i == 1 ? n : i - 1;
        const int32_t next = i == n ? 1 : i + 1;
        const double yi = GetY(i), yn = GetY(next);
        if (GetX(i) < x && yi == y) {
            crossings += (GetY(prev) - yi) * (yn - yi) > 0 ? 2 : 1;
            continue;
        }
        // Strict bounds leave an edge ending at height y to the vertex test above, so such a
        // vertex is not counted again here.
        if (std::min(yi, yn) < y && y < std::max(yi, yn)) {
            const double xc = GetX(i) + (y - yi) * (GetX(i) - GetX(next)) / (yi - yn);
            if (xc < x)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
}
