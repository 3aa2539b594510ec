// GraphFigLines: the straight, free-hand, rectangular, elliptic and arrow figures: drawing, hit tests and mouse moves.
#include "plot/GraphFigs.h"
#include "plot/GraphFigFrame.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Within 5 pixels on both axes, which is an 11 by 11 pixel square. For example, (103,96) is near
// (100,100), but (106,100) is not.
bool Near(int32_t x, int32_t y, int32_t px, int32_t py)
{
    return std::abs(x - px) <= 5 && std::abs(y - py) <= 5;
}

// The world rectangle with its corners in order, whichever way it was drawn.
TRealRect Ordered(double x1, double y1, double x2, double y2)
{
    return TRealRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

// ---- TMonoLine ---------------------------------------------------------------

TMonoLine::TMonoLine(TGraph *graph) : TFig(graph) {}

// Both colours take the one colour given.
TMonoLine::TMonoLine(TGraph *graph, int32_t width, TColor color, double x1, double y1, double x2, double y2)
    : TFig(graph), X1(x1), Y1(y1), X2(x2), Y2(y2), Width(width)
{
    Color = color;
    BackColor = color;
}

void TMonoLine::Draw()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    // For the length of this draw the frame clips to the plot area, and it restores pen width,
    // mode and clip when Draw returns.
    FigDrawFrame frame(*Graph);
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenStyle(TPenStyle(LineStyle));
    canvas.SetPenColor(Color);
    // While dragging, the line is drawn 1 pixel wide in not-xor mode; drawing it again in the same
    // place erases it, which MouseMove relies on. While creating, not-xor is used at full width;
    // otherwise the line is drawn solid.
    if (Dragging) {
        canvas.SetPenMode(pmNotXor);
        canvas.SetPenWidth(1);
    } else {
        canvas.SetPenMode(Creating ? pmNotXor : pmCopy);
        canvas.SetPenWidth(Width);
    }
    DrawShape();
}

void TMonoLine::DrawShape()
{
    Graph->DrawWorldLine(X1, Y1, X2, Y2);
    if (Dragging)
        DrawMarks();
}

void TMonoLine::DrawMarks()
{
    FigMark(*Graph, Graph->XToScreen(X1), Graph->YToScreen(Y1));
    FigMark(*Graph, Graph->XToScreen(X2), Graph->YToScreen(Y2));
}

void TMonoLine::DrawHandles()
{
    // Handles exist only during a drag. They are drawn in not-xor mode, so a second call removes
    // them.
    if (!Dragging || !Graph || !Graph->GetCanvas())
        return;
    FigDrawFrame frame(*Graph);
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenColor(Color);
    canvas.SetPenWidth(Width);
    canvas.SetPenMode(pmNotXor);
    DrawMarks();
}

bool TMonoLine::HitTest(int32_t x, int32_t y)
{
    // While creating, the second end follows the mouse, so any point hits part 2.
    if (Creating) {
        HitPart = 2;
        return true;
    }
    const TPoint p1{Graph->XToScreen(X1), Graph->YToScreen(Y1)};
    const TPoint p2{Graph->XToScreen(X2), Graph->YToScreen(Y2)};
    // Ends are tested before the segment, so a press near an end grabs that end rather than the
    // whole line. Part 1 is the first end, part 2 the second, part 0 the body within 4 pixels, and
    // -1 a miss.
    if (Near(x, y, p1.X, p1.Y))
        HitPart = 1;
    else if (Near(x, y, p2.X, p2.Y))
        HitPart = 2;
    else if (PointToSegmentDistance(p1, p2, TPoint{x, y}) <= 4)
        HitPart = 0;
    else
        HitPart = -1;
    return HitPart != -1;
}

bool TMonoLine::MouseDown(int32_t x, int32_t y)
{
    return GrabAt(x, y);
}

void TMonoLine::MouseMove(int32_t x, int32_t y)
{
    if (!Dragging)
        return;
    // Draw, move, draw: the first not-xor draw wipes the old outline and the second shows the new
    // one. LastX and LastY must hold the previous mouse position.
    Draw();
    MovePoints(x - LastX, y - LastY);
    LastX = x;
    LastY = y;
    Draw();
}

void TMonoLine::MovePoints(int32_t dx, int32_t dy)
{
    // Part 0 moves both ends by the same pixel offset, which translates the whole line.
    if (HitPart == 0 || HitPart == 1)
        FigMovePoint(*Graph, X1, Y1, dx, dy);
    if (HitPart == 0 || HitPart == 2)
        FigMovePoint(*Graph, X2, Y2, dx, dy);
}

// ---- TArrow --------------------------------------------------------------------

void TArrow::DrawShape()
{
    // The shaft crosses the head's base and the head's sides meet at the
    // tip: drawn as one outline, so that moving the arrow leaves no pixel of
    // its head behind.
    FigStrokesOnce(*Graph, [this] {
        Graph->DrawWorldLine(X1, Y1, X2, Y2);
        const double dx = X2 - X1, dy = Y2 - Y1;
        // The head's base sits 70% of the way to the tip, with each corner set off across the
        // shaft by 5% of its length. For a shaft from (0,0) to (10,0), the corners are (7,-0.5)
        // and (7,0.5), in world units.
        const double ax = X2 - 0.3 * dx + 0.05 * dy, ay = Y2 - 0.3 * dy - 0.05 * dx;
        const double bx = X2 - 0.3 * dx - 0.05 * dy, by = Y2 - 0.3 * dy + 0.05 * dx;
        Graph->DrawWorldLine(X2, Y2, ax, ay);
        Graph->DrawWorldLine(ax, ay, bx, by);
        Graph->DrawWorldLine(bx, by, X2, Y2);
    });
    if (Dragging)
        DrawMarks();
}

// ---- TPencil -------------------------------------------------------------------

TPencil::TPencil(TGraph *graph, int32_t width, TColor color) : TMonoLine(graph)
{
    // Set here because the base constructor used takes only the graph.
    Width = width;
    Color = color;
    BackColor = color;
}

void TPencil::Draw()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    // Neither a frame nor a pen mode is set here, so the caller's pen mode stays in force.
    // MouseMove sets not-xor for a drag.
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenColor(Color);
    canvas.SetPenWidth(Width);
    canvas.SetPenStyle(TPenStyle(LineStyle));
    drawPath();
    canvas.SetPenWidth(1);
}

void TPencil::drawPath()
{
    // Path holds X,Y pairs. Each step draws from the previous point to the current one, so n
    // points give n-1 segments and a single point draws nothing.
    for (size_t i = 2; i + 1 < Path.size(); i += 2)
        Graph->DrawWorldLine(Path[i - 2], Path[i - 1], Path[i], Path[i + 1]);
}

bool TPencil::HitTest(int32_t x, int32_t y)
{
    if (Creating)
        return true;
    // Only the recorded points are tested, each within Near's square, not the segments between
    // them.
    for (size_t i = 0; i + 1 < Path.size(); i += 2)
        if (Near(x, y, Graph->XToScreen(Path[i]), Graph->YToScreen(Path[i + 1]))) {
            HitPart = 1;
            return true;
        }
    HitPart = -1;
    return false;
}

void TPencil::MouseMove(int32_t x, int32_t y)
{
    if (!Dragging || !Graph || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    if (Creating) {
        const double wx = FigWorldX(*Graph, x), wy = FigWorldY(*Graph, y);
        // A mouse position that maps to the same world point as the last one is dropped, so Path
        // never holds the same point twice in a row.
        if (Path.size() >= 2 && wx == Path[Path.size() - 2] && wy == Path.back())
            return;
        Path.push_back(wx);
        Path.push_back(wy);
        // From the second point on, only the newest segment is drawn, solid. The earlier segments
        // are already on the canvas.
        if (Path.size() >= 4) {
            canvas.SetPenMode(pmCopy);
            canvas.SetPenColor(Color);
            canvas.SetPenStyle(TPenStyle(LineStyle));
            canvas.SetPenWidth(Width);
            const size_t n = Path.size();
            Graph->DrawWorldLine(Path[n - 4], Path[n - 3], Path[n - 2], Path[n - 1]);
            canvas.SetPenWidth(1);
        }
    } else {
        // The whole path is drawn in not-xor to erase it, every point is moved by the mouse
        // offset, and the path is drawn again. Copy mode is then restored.
        canvas.SetPenMode(pmNotXor);
        Draw();
        const int32_t dx = x - LastX, dy = y - LastY;
        for (size_t i = 0; i + 1 < Path.size(); i += 2)
            FigMovePoint(*Graph, Path[i], Path[i + 1], dx, dy);
        Draw();
        canvas.SetPenMode(pmCopy);
    }
    // Updated in both modes, so the next move's offset is measured from here.
    LastX = x;
    LastY = y;
}

// ---- TRectangle ------------------------------------------------------------------

void TRectangle::DrawShape()
{
    TCanvas &canvas = *Graph->GetCanvas();
    if (Dragging) {
        // While dragging, only an unfilled outline and the four corner marks are drawn, so the
        // not-xor redraw erases them exactly.
        canvas.SetBrushStyle(bsClear);
        DrawOutline(Ordered(X1, Y1, X2, Y2));
        DrawMarks();
        return;
    }
    canvas.SetBrushColor(BackColor);
    ApplyAppearance();
    // While creating, the growing outline is unfilled and not-xor, so each mouse move can erase
    // the last outline before drawing the next.
    if (Creating) {
        canvas.SetPenMode(pmNotXor);
        canvas.SetBrushStyle(bsClear);
    }
    canvas.SetPenWidth(Width);
    DrawOutline(Ordered(X1, Y1, X2, Y2));
}

void TRectangle::DrawOutline(const TRealRect &r)
{
    Graph->DrawWorldRect(r);
}

void TRectangle::DrawMarks()
{
    FigMark(*Graph, Graph->XToScreen(X1), Graph->YToScreen(Y1));
    FigMark(*Graph, Graph->XToScreen(X2), Graph->YToScreen(Y2));
    // The two remaining corners mix the stored coordinates: (X1,Y2) and (X2,Y1).
    FigMark(*Graph, Graph->XToScreen(X1), Graph->YToScreen(Y2));
    FigMark(*Graph, Graph->XToScreen(X2), Graph->YToScreen(Y1));
}

bool TRectangle::HitTest(int32_t x, int32_t y)
{
    if (Creating) {
        HitPart = 2;
        return true;
    }
    const int32_t px1 = Graph->XToScreen(X1), py1 = Graph->YToScreen(Y1);
    const int32_t px2 = Graph->XToScreen(X2), py2 = Graph->YToScreen(Y2);
    // Part 1 is (X1,Y1), part 2 is (X2,Y2), part 3 is (X2,Y1) and part 4 is (X1,Y2). MovePoints
    // moves the matching coordinates, so dragging part 3 changes X2 and Y1.
    if (Near(x, y, px1, py1))
        HitPart = 1;
    else if (Near(x, y, px2, py2))
        HitPart = 2;
    else if (Near(x, y, px1, py2))
        HitPart = 4;
    else if (Near(x, y, px2, py1))
        HitPart = 3;
    else if (InsideRect(TRect{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2)},
                        TPoint{x, y}))
        HitPart = 0;
    else
        HitPart = -1;
    return HitPart != -1;
}

void TRectangle::MovePoints(int32_t dx, int32_t dy)
{
    switch (HitPart) {
    case 0:
        FigMovePoint(*Graph, X1, Y1, dx, dy);
        FigMovePoint(*Graph, X2, Y2, dx, dy);
        break;
    case 1: FigMovePoint(*Graph, X1, Y1, dx, dy); break;
    case 2: FigMovePoint(*Graph, X2, Y2, dx, dy); break;
    case 3: FigMovePoint(*Graph, X2, Y1, dx, dy); break;
    case 4: FigMovePoint(*Graph, X1, Y2, dx, dy); break;
    default: break;
    }
}

// ---- TCircle ---------------------------------------------------------------------

void TCircle::DrawShape()
{
    // Its drag outline is the corners of its rectangle alone.
    if (Dragging) {
        // No ellipse is drawn during a drag, only the corner marks, which the not-xor redraw
        // erases.
        DrawMarks();
        return;
    }
    TRectangle::DrawShape();
}

void TCircle::DrawOutline(const TRealRect &r)
{
    Graph->DrawWorldEllipse(r);
}
