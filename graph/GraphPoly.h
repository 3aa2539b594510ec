// GraphPoly: a polygon of world points with its bounding box and a point-in-polygon test.
#pragma once

#include "graph/GraphTypes.h"

#include <cstdint>
#include <vector>

class TPoly
{
public:
    TPoly() = default;
    // Filled from n world points.
    TPoly(int32_t n, const TRealPoint *points);

    // Appends a point and widens the bounding box; returns its 0-based index.
    int32_t Add(double x, double y);

    // Point i, 1-based. The setters leave the bounding box alone.
    double GetX(int32_t i) const { return Points[size_t(i - 1)].X; }
    double GetY(int32_t i) const { return Points[size_t(i - 1)].Y; }
    void SetX(int32_t i, double value) { Points[size_t(i - 1)].X = value; }
    void SetY(int32_t i, double value) { Points[size_t(i - 1)].Y = value; }

    // Crossings of a ray towards -x; the polygon closes from the last vertex
    // back to the first. A vertex on the ray counts twice where both
    // neighbours lie on one side, so a touching corner changes nothing.
    bool Contains(double x, double y) const;

    int32_t Count() const { return int32_t(Points.size()); }

    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
    std::vector<TRealPoint> Points;
};
