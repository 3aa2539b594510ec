// GraphClips: clips a closed polygon of world points to a rectangular window, edge by edge.
#pragma once

#include "graph/GraphTypes.h"

#include <cstdint>
#include <vector>

class TClip
{
public:
    // The window, stored ordered.
    void SetWindow(double x1, double y1, double x2, double y2);

    // Clips a closed polygon (last point = first) to the window: the lower,
    // right, upper and left edge in turn. The result is closed again; it is
    // empty ("none") when fewer than four points (three corners and the
    // closing copy) remain. The buffers grow with the polygon, so any size
    // clips.
    std::vector<TRealPoint> ClipPolygon(const std::vector<TRealPoint> &points);

    // One pass against edge `kind` (1 lower, 2 right, 3 upper, 4 left):
    // inside points and crossings in order, closed when anything remains.
    void ClipEdge(int32_t kind, const std::vector<TRealPoint> &in, std::vector<TRealPoint> &out);
    // Strictly inside the current edge: a point on the edge is outside.
    bool Inside(const TRealPoint &p) const;
    // Where the segment p-q meets the line of the current edge, when that
    // point lies within the segment's bounding box (bounds included).
    bool EdgeCrossing(const TRealPoint &p, const TRealPoint &q, TRealPoint &crossing) const;

    double ClipXMin = 0;
    double ClipYMin = 0;
    double ClipXMax = 0;
    double ClipYMax = 0;
    TRealPoint EdgeA;
    TRealPoint EdgeB;
    int32_t EdgeKind = 1;

private:
    void setEdge(int32_t kind);
};
