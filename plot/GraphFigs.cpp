// GraphFigs: TFig, the base of the figures drawn over a graph and grabbed with the mouse, and the preview's margin lines.
#include "plot/GraphFigs.h"

#include "graph/Graph.h"

#include <QImage>

#include <cstdlib>

bool TFig::HitTest(int32_t, int32_t)
{
    return false;
}

bool TFig::PointTest(int32_t, int32_t)
{
    return false;
}

bool TFig::MouseDown(int32_t x, int32_t y)
{
    Dragging = true;
    LastX = x;
    LastY = y;
    return false;
}

void TFig::MouseMove(int32_t, int32_t) {}

void TFig::MouseUp(int32_t x, int32_t y)
{
    MouseMove(x, y);
    Dragging = false;
    Creating = false;
    HitPart = -1;
}

void TFig::FirstOperation(int32_t, int32_t) {}

void TFig::SecondOperation(int32_t, int32_t) {}

bool TFig::FirstTest(int32_t, int32_t)
{
    return false;
}

bool TFig::SecondTest(int32_t, int32_t)
{
    return false;
}

void TFig::ApplyAppearance()
{
    if (!Graph || !Graph->Canvas)
        return;
    TCanvas &canvas = *Graph->Canvas;
    switch (Appearance) {
    case faClear:
        canvas.SetPenMode(pmCopy);
        canvas.SetBrushStyle(bsClear);
        break;
    case faSemiTransparent:
        canvas.SetPenMode(pmMask);
        canvas.SetBrushStyle(bsSolid);
        break;
    case faSolid:
        canvas.SetPenMode(pmCopy);
        canvas.SetBrushStyle(bsSolid);
        break;
    default: break;
    }
}

// ---- The preview's margin lines -------------------------------------------------

bool TMarginLine::MouseDown(int32_t x, int32_t y)
{
    Grabbed = false;
    LastX = x;
    LastY = y;
    const bool hit = HitTest(x, y);
    if (hit) {
        HitPart = 0;
        Grabbed = true;
    }
    return hit;
}

void TMarginLine::MouseMove(int32_t x, int32_t y)
{
    if (!Grabbed)
        return;
    DrawLine();
    Position += Offset(x, y);
    DrawLine();
    LastX = x;
    LastY = y;
}

void TMarginLine::MouseUp(int32_t x, int32_t y)
{
    MouseMove(x, y);
    Grabbed = false;
    HitPart = -1;
}

void TMarginLine::StartDrag(int32_t x, int32_t y)
{
    LastX = x;
    LastY = y;
    HitPart = 0;
    Grabbed = true;
}

void TMarginLine::DrawAcross(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Graph || !Graph->Canvas)
        return;
    TCanvas &canvas = *Graph->Canvas;
    const TCanvasPen kept = canvas.Pen();
    canvas.SetPenColor(clGray);
    canvas.SetPenMode(pmNotXor);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.SetPenColor(kept.Color);
    canvas.SetPenMode(kept.Mode);
}

bool THorLine::HitTest(int32_t, int32_t y)
{
    return std::abs(y - Position) < 5;
}

void THorLine::DrawLine()
{
    if (Graph && Graph->Image)
        DrawAcross(0, Position, Graph->Image->width(), Position);
}

int32_t THorLine::Offset(int32_t, int32_t y) const
{
    return y - LastY;
}

bool TVertLine::HitTest(int32_t x, int32_t)
{
    return std::abs(x - Position) < 5;
}

void TVertLine::DrawLine()
{
    if (Graph && Graph->Image)
        DrawAcross(Position, 0, Position, Graph->Image->height());
}

int32_t TVertLine::Offset(int32_t x, int32_t) const
{
    return x - LastX;
}
