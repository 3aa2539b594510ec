// GraphContours (painting): the colour map in blocks, and the contour lines broken around their labels.
#include "graph/GraphContours.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/PumpMessages.h"

#include <algorithm>
#include <cmath>

void TContour::Paint()
{
    TGraph *graph = Graph;
    if (!graph || !graph->GetCanvas())
        return;
    // The hourglass cursor is shown while painting and put back on each way out, including the
    // early return when the layer has left the graph.
    const int previousCursor = Cursors::ScreenCursor();
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    // The plot clip is set for both paths; the colour map lifts it itself, the lines path lifts it
    // after drawing.
    ClipToPlotArea(*graph);
    if (Shaded) {
        BeforeColorMap();
        // The layer may have left the graph during a message turn.
        if (!PaintColorMap()) {
            Cursors::SetScreenCursor(previousCursor);
            return;
        }
        // Runs only when the whole map was painted.
        AfterColorMap();
    } else {
        PaintLines();
        ClipOff(*graph);
    }
    Cursors::SetScreenCursor(previousCursor);
}

// Paints the plot in square blocks of c pixels, each filled with the palette colour of the level
// interpolated at the block's corner; returns false only when the graph or layer went away during
// message pumping.
bool TContour::PaintColorMap()
{
    TGraph *graph = Graph;
    TCanvas &canvas = *graph->GetCanvas();
    const double upper = CutAbove ? CutOffHigh : double(ZMax());
    const double lower = CutBelow ? CutOffLow : double(ZMin());
    // Levels are set before LevelIndex is used; the range follows the cut-offs when they are on,
    // else the data's z range.
    SetLevels(lower, upper);
    ClipOff(*graph);
    canvas.RemoveClip();

    const bool printing = graph->Printing();
    int32_t c = std::max(Quality, 1);
    // When printing, blocks grow to (c+1) squared pixels: a Quality of 2 gives blocks 9 pixels
    // wide.
    if (printing)
        c = (c + 1) * (c + 1);
    const int32_t D = graph->Depth3D;
    const TRect plot = graph->PlotRect;
    // The plot's interior less a pixel at each border, shifted right by D and up by D for the 3D
    // depth.
    const int32_t xFirst = plot.Left + D + 1, xLast = plot.Right + D - 1;
    const int32_t yFirst = plot.Top - D + 1, yLast = plot.Bottom - D - 1;
    const bool gridShown = graph->XAxis->Grid || graph->YAxis->Grid;
    // Printers and PDF have no raster operations: there the blocks are
    // opaque and the grid is drawn again over them.
    const bool rasterOps = canvas.HasRasterOps();
    const bool masked = (gridShown || Transparent) && rasterOps;
    // Messages are pumped only while painting interactively on screen.
    const bool pump = !printing && !PreviewDrawing && !graph->ImageLent() && graph->ZoomMode != zsOut;
    const bool xLog = graph->CurrentXLog(), yLog = graph->CurrentYLog();

    int32_t column = 0;
    for (int32_t x = xFirst; x <= xLast; x += c) {
        // The last block of a row or column is pulled back to end on the last pixel: with xFirst
        // 11, xLast 20 and c 4, x runs 11, 15, 19 and the third block starts at 17, overlapping
        // the second.
        const int32_t bx = x + c - 1 > xLast ? xLast - c + 1 : x;
        // The world point of the block's corner with the 3D shift taken off; on a log axis the
        // value is raised as a power of 10 before interpolation.
        double wx = graph->ScreenToX(bx - D);
        if (xLog)
            wx = std::pow(10.0, wx);
        for (int32_t y = yFirst; y <= yLast; y += c) {
            const int32_t by = y + c - 1 > yLast ? yLast - c + 1 : y;
            double wy = graph->ScreenToY(by + D);
            if (yLog)
                wy = std::pow(10.0, wy);
            const int32_t index = LevelIndex(InterpolateGrid(XValues, YValues, ZValues, wx, wy));
            const TColor color = PaletteColor(index);
            if (masked) {
                // In the masked way the pen mode is pmMask, except for indexes -2 and -3, which
                // are drawn with pmCopy.
                canvas.SetPen(TCanvasPen{color, psSolid, 1, index == -2 || index == -3 ? pmCopy : pmMask});
                canvas.SetBrush(TCanvasBrush{color, bsSolid});
                canvas.Rectangle(bx, by, bx + c, by + c);
            } else {
                canvas.SetBrush(TCanvasBrush{color, bsSolid});
                canvas.FillRect(bx, by, bx + c, by + c);
            }
        }
        // Every fifth column; returning false makes Paint skip AfterColorMap.
        if (pump && ++column % 5 == 0) {
            Pump::PumpMessages();
            // A handler may have taken the layer out of the graph (and freed
            // it) or freed the graph: nothing of either may be touched then.
            if (graph->FreeRequested() || graph->IndexOfLayer(this) < 0)
                return false;
        }
    }
    // Puts the pen mode back after the pmMask blocks.
    canvas.SetPenMode(pmCopy);
    // Without raster operations the opaque blocks covered the grid, so its lines are drawn again
    // inside the plot.
    if (gridShown && !rasterOps) {
        // The canvas clip alone, not the graph's: the axes lift that one.
        const TRect r = plot;
        canvas.SelectClipRect(r.Left + 1, r.Top + 1 - D, r.Right - 1 + D, r.Bottom - 1);
        if (graph->XAxis->Grid)
            graph->XAxis->Draw();
        if (graph->YAxis->Grid)
            graph->YAxis->Draw();
        canvas.RemoveClip();
    }
    return true;
}

namespace {

// The part of a world segment inside the window; false when none.
bool clipToWindow(const TRealRect &w, TRealPoint &a, TRealPoint &b)
{
    auto inside = [&](const TRealPoint &p) { return p.X >= w.X1 && p.X <= w.X2 && p.Y >= w.Y1 && p.Y <= w.Y2; };
    // Both ends beyond the same side of the window: nothing lies inside.
    if ((a.X < w.X1 && b.X < w.X1) || (a.X > w.X2 && b.X > w.X2) || (a.Y < w.Y1 && b.Y < w.Y1) ||
        (a.Y > w.Y2 && b.Y > w.Y2))
        return false;
    const bool aIn = inside(a), bIn = inside(b);
    // Both ends inside: the segment stays whole.
    if (aIn && bIn)
        return true;
    const TRealPoint corners[5] = {{w.X1, w.Y1}, {w.X1, w.Y2}, {w.X2, w.Y2}, {w.X2, w.Y1}, {w.X1, w.Y1}};
    TRealPoint found[2];
    int count = 0;
    // Keeps up to two crossings with the window's edges; a crossing found twice, as at a corner,
    // counts once.
    for (int e = 0; e < 4 && count < 2; ++e) {
        TRealPoint p;
        if (TGraph::SegmentIntersection(a, b, corners[e], corners[e + 1], p) && !(count == 1 && p == found[0]))
            found[count++] = p;
    }
    if (count == 0)
        return false;
    // One crossing: the end outside moves to it. With window [0,10] by [0,10], a = (-5,5) and b =
    // (5,5) give a = (0,5).
    if (count == 1) {
        if (!aIn)
            a = found[0];
        else
            b = found[0];
        return true;
    }
    // The crossing nearer to a starts the part inside.
    auto dist = [&](const TRealPoint &p) { return std::fabs(p.X - a.X) + std::fabs(p.Y - a.Y); };
    if (dist(found[0]) > dist(found[1]))
        std::swap(found[0], found[1]);
    a = found[0];
    b = found[1];
    return true;
}

} // namespace

void TContour::PaintLines()
{
    BeforeLines();
    // Clear labels are placed before the lines so DrawLine can break each line around its label;
    // opaque labels are drawn after, over the lines, and no line is broken for them.
    if (!LabelsOpaque)
        DrawLabels();
    const double upper = CutAbove ? CutOffHigh : double(ZMax());
    const double lower = CutBelow ? CutOffLow : double(ZMin());
    SetLevels(lower, upper);
    TRealRect w;
    Graph->GetRealWorld(w);
    // The world window used for this paint is kept in LastExtent.
    Graph->LastExtent = {w.X1, w.X2, w.Y1, w.Y2};
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenMode(pmCopy);
    canvas.SetPenStyle(psSolid);
    canvas.SetPenWidth(1);
    for (const ContourLine &line : ContourLines) {
        // Each line takes its level's palette colour, or the single line colour.
        canvas.SetPenColor(ColorByLevel ? PaletteColor(LevelIndex(line.Level)) : LineColor);
        DrawLine(line, w);
    }
    if (LabelsOpaque)
        DrawLabels();
    AfterLines();
}

void TContour::DrawLine(const ContourLine &line, const TRealRect &window)
{
    // Draws the line segment by segment, clipped to the window, leaving out the part inside its
    // own label's box when that label was drawn clear in this paint.
    const TContourLabel *label = line.Label;
    const bool cutByLabel =
        LabelsVisible && label && label->Visible && !label->Unplaced && !label->Hidden && !LabelsOpaque;
    TRealPoint boxMin, boxMax;
    TRealPoint corners[5];
    if (cutByLabel) {
        // The box corners in world terms, from rounded pixels; the fifth repeats the first, so the
        // bounds come from the first four.
        for (int32_t i = 1; i <= 5; ++i)
            corners[i - 1] = ScreenToWorld(RoundPixel(label->Box.GetX(i)), RoundPixel(label->Box.GetY(i)));
        boxMin = boxMax = corners[0];
        for (int32_t i = 1; i < 4; ++i) {
            boxMin.X = std::min(boxMin.X, corners[i].X), boxMin.Y = std::min(boxMin.Y, corners[i].Y);
            boxMax.X = std::max(boxMax.X, corners[i].X), boxMax.Y = std::max(boxMax.Y, corners[i].Y);
        }
    }
    auto insideBox = [&](const TRealPoint &p) {
        return label->Box.Contains(Graph->XToScreen(p.X), Graph->YToScreen(p.Y));
    };
    auto firstCrossing = [&](const TRealPoint &a, const TRealPoint &b, TRealPoint &p) {
        for (int e = 0; e < 4; ++e)
            if (TGraph::SegmentIntersection(a, b, corners[e], corners[e + 1], p))
                return true;
        return false;
    };
    auto draw = [&](const TRealPoint &a, const TRealPoint &b) { Graph->DrawWorldLine(a.X, a.Y, b.X, b.Y); };

    for (size_t k = 1; k < line.Points.size(); ++k) {
        TRealPoint a = line.Points[k - 1], b = line.Points[k];
        if (!clipToWindow(window, a, b))
            continue;
        if (!cutByLabel) {
            draw(a, b);
            continue;
        }
        // Both ends on one side of the box: nothing to cut.
        if ((a.X < boxMin.X && b.X < boxMin.X) || (a.X > boxMax.X && b.X > boxMax.X) ||
            (a.Y < boxMin.Y && b.Y < boxMin.Y) || (a.Y > boxMax.Y && b.Y > boxMax.Y)) {
            draw(a, b);
            continue;
        }
        const bool aIn = insideBox(a), bIn = insideBox(b);
        TRealPoint p;
        // Both ends inside the box: the segment is left out.
        if (aIn && bIn)
            continue;
        // One end inside: drawn from the outside end to the box edge, or whole when no crossing is
        // found.
        if (bIn || aIn) {
            if (!firstCrossing(a, b, p))
                draw(a, b);
            else if (bIn)
                draw(a, p);
            else
                draw(p, b);
            continue;
        }
        TRealPoint found[4];
        int count = 0;
        for (int e = 0; e < 4; ++e)
            if (TGraph::SegmentIntersection(a, b, corners[e], corners[e + 1], p))
                found[count++] = p;
        // Both ends outside: a segment through the box has two crossings and loses the part
        // between them, ordered by nearness to a; any other count, such as a touch at a corner,
        // draws it whole.
        if (count != 2) {
            draw(a, b);
            continue;
        }
        auto dist = [&](const TRealPoint &q) { return std::fabs(q.X - a.X) + std::fabs(q.Y - a.Y); };
        if (dist(found[0]) > dist(found[1]))
            std::swap(found[0], found[1]);
        draw(a, found[0]);
        draw(found[1], b);
    }
}
