// GraphFigMarks: the symbol and the text note figures: drawing, hit tests, moves, the note's frame and scaled size.
#include "plot/GraphFigs.h"
#include "plot/GraphFigFrame.h"
#include "plot/GraphMarkerStyles.h"

#include "graph/Graph.h"
#include "graph/GraphSeries.h"
#include "graph/GraphZoom.h"

#include <cmath>
#include <cstdlib>

// ---- TShape ----------------------------------------------------------------------

TShape::TShape(TGraph *graph) : TFig(graph), Marker(std::make_unique<TMarker>(graph))
{
    // The marker is made visible once here, so DrawAt draws it.
    Marker->Visible = true;
}

TShape::~TShape() = default;

void TShape::ApplyToMarker()
{
    // The marker draws from its own copies of these fields, so changes to Size, Style or the
    // colours show only after this runs.
    Marker->Size = Size;
    Marker->Style = Style;
    Marker->PenColor = PenColor;
    Marker->FillColor = FillColor;
}

int32_t TShape::halfSide() const
{
    if (!Graph || !Graph->GetCanvas())
        return 0;
    TCanvas &canvas = *Graph->GetCanvas();
    // Size is used as a font size: the result is half the height of "(" at that size. The canvas
    // font size is put back afterwards.
    const int32_t kept = canvas.Font().Size;
    canvas.SetFontSize(Size);
    const int32_t h = canvas.TextHeight(QStringLiteral("(")) / 2;
    canvas.SetFontSize(kept);
    return h;
}

void TShape::Draw()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    FigDrawFrame frame(*Graph);
    TCanvas &canvas = *Graph->GetCanvas();
    // While dragging, only an unfilled not-xor square of side 2h is drawn. A second draw at the
    // same place erases it.
    if (Dragging) {
        const int32_t h = halfSide();
        const int32_t px = Graph->XToScreen(X), py = Graph->YToScreen(Y);
        const TBrushStyle kept = canvas.Brush().Style;
        canvas.SetPenColor(Color);
        canvas.SetPenWidth(1);
        canvas.SetPenMode(pmNotXor);
        canvas.SetBrushStyle(bsClear);
        canvas.Rectangle(px - h, py - h, px + h, py + h);
        canvas.SetBrushStyle(kept);
        return;
    }
    // When not dragging, the figure is drawn solid through the marker, except while creating, when
    // not-xor is used so it can be wiped.
    canvas.SetPenMode(Creating ? pmNotXor : pmCopy);
    canvas.SetPenColor(PenColor);
    canvas.SetBrushColor(FillColor);
    canvas.SetBrushStyle(bsSolid);
    Marker->DrawAt(X, Y);
}

bool TShape::HitTest(int32_t x, int32_t y)
{
    // Without a canvas h is 0, and then only the exact centre pixel hits.
    const int32_t h = halfSide();
    const bool hit = std::abs(x - Graph->XToScreen(X)) <= h && std::abs(y - Graph->YToScreen(Y)) <= h;
    HitPart = hit ? 0 : -1;
    return hit;
}

bool TShape::PointTest(int32_t, int32_t)
{
    // Always false, whatever the point.
    return false;
}

bool TShape::MouseDown(int32_t x, int32_t y)
{
    const bool grabbed = GrabAt(x, y);
    // Once the figure is enabled, a press always moves the whole marker, whatever part GrabAt
    // chose.
    if (Enabled)
        HitPart = 0;
    return grabbed;
}

void TShape::MouseMove(int32_t x, int32_t y)
{
    if (!Dragging)
        return;
    Draw();
    FigMovePoint(*Graph, X, Y, x - LastX, y - LastY);
    LastX = x;
    LastY = y;
    Draw();
}

bool TShape::ShowProperties()
{
    TfmMarkerStyle dialog;
    if (!dialog.EditValues(Style, Size, FillColor, PenColor))
        return false;
    ApplyToMarker();
    Graph->Draw();
    return true;
}

// ---- TNoteText ---------------------------------------------------------------------

TNoteText::TNoteText(TGraph *graph) : TFig(graph)
{
    // Made up front so that the 1-based SetX and SetY calls in UpdateFrame, for points 1 to 5,
    // find existing points.
    for (int i = 0; i < 6; ++i)
        Frame.Points.push_back(TRealPoint{0, 0});
    Font.Name = QStringLiteral("Arial");
    Font.Size = 10;
    Font.Color = clBlack;
}

int32_t TNoteText::ScaledFontSize() const
{
    const int32_t size = Font.Size;
    // The font size is scaled only for the tsScaled style with at least one stored zoom window;
    // otherwise Font.Size is used as is.
    if (TextStyle != tsScaled || !Graph || !Graph->Zoom || Graph->Zoom->Depth() <= 0)
        return size;
    const TRealRect &first = Graph->Zoom->Windows.front();
    const double stored = first.Y2 - first.Y1;
    if (stored == 0)
        return size;
    // f is how far the world's height has changed from the first zoom window. From a window 100
    // high to a world 50 high, f is 0.5 and a size-10 font becomes 20. A non-zero Exaggerate of
    // 1.5 makes it 30.
    const double f = std::fabs((Graph->World.Y2 - Graph->World.Y1) / stored);
    if (f == 0)
        return size;
    const double e = Graph->Exaggerate;
    return int32_t(std::lround(e != 0 ? e * size / f : size / f));
}

namespace {

// The note's outline: the closed path of the frame's first five points.
TPoly Outline(const TPoly &frame)
{
    TPoly outline;
    for (int32_t i = 1; i <= 5 && i <= frame.Count(); ++i)
        outline.Add(frame.GetX(i), frame.GetY(i));
    return outline;
}

} // namespace

void TNoteText::UpdateFrame()
{
    if (!Graph || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    // The canvas font is measured at the scaled size and then restored, so the call leaves the
    // canvas as it found it.
    const TCanvasFont kept = canvas.Font();
    TCanvasFont font = Font;
    font.Size = ScaledFontSize();
    canvas.SetFont(font);
    const int32_t px = Graph->XToScreen(X), py = Graph->YToScreen(Y);
    // The box spans the text's pixel width, and the height of "(" below the anchor, converted back
    // to world. It therefore follows the scaled font.
    const double x2 = FigWorldX(*Graph, px + canvas.TextWidth(Text));
    const double y2 = FigWorldY(*Graph, py + canvas.TextHeight(QStringLiteral("(")));
    canvas.SetFont(kept);
    // The fifth corner repeats the first, which closes the outline.
    const TRealPoint corners[5] = {{X, Y}, {x2, Y}, {x2, y2}, {X, y2}, {X, Y}};
    for (int32_t i = 0; i < 5; ++i) {
        Frame.SetX(i + 1, corners[i].X);
        Frame.SetY(i + 1, corners[i].Y);
    }
}

void TNoteText::Draw()
{
    // A disabled note, or one with empty text, draws nothing.
    if (!Enabled || Text.isEmpty() || !Graph || !Graph->GetCanvas())
        return;
    FigDrawFrame frame(*Graph);
    TCanvas &canvas = *Graph->GetCanvas();
    const TCanvasFont keptFont = canvas.Font();
    const uint32_t keptAlign = canvas.TextAlign();
    canvas.SetFont(Font);
    ApplyAppearance();
    // The scaled size replaces the note font's own Size after the font and appearance are applied.
    canvas.SetFontSize(ScaledFontSize());
    canvas.SetTextAlign(HorizontalAlign | VerticalAlign);
    canvas.TextOut(Graph->XToScreen(X), Graph->YToScreen(Y), Text);
    canvas.SetTextAlign(keptAlign);
    canvas.SetFont(keptFont);
}

bool TNoteText::HitTest(int32_t x, int32_t y)
{
    HitPart = -1;
    if (Creating || !Graph)
        return false;
    // The test is made in world units against the frame as UpdateFrame last set it, so the frame
    // must be updated after each change of position, text or font.
    if (!Outline(Frame).Contains(FigWorldX(*Graph, x), FigWorldY(*Graph, y)))
        return false;
    HitPart = 0;
    return true;
}

bool TNoteText::MouseDown(int32_t x, int32_t y)
{
    return GrabAt(x, y);
}

void TNoteText::drawFrame()
{
    FigDrawFrame frame(*Graph);
    TCanvas &canvas = *Graph->GetCanvas();
    const TBrushStyle kept = canvas.Brush().Style;
    canvas.SetPenMode(pmNotXor);
    canvas.SetPenColor(Font.Color);
    canvas.SetBrushStyle(bsClear);
    Graph->DrawWorldPolygon(Outline(Frame));
    canvas.SetBrushStyle(kept);
}

void TNoteText::MouseMove(int32_t x, int32_t y)
{
    if (!Dragging || Creating || !Graph || !Graph->GetCanvas())
        return;
    // The frame is drawn in not-xor to erase it, the anchor is moved and the frame recomputed, and
    // then the frame is drawn at its new place.
    drawFrame();
    FigMovePoint(*Graph, X, Y, x - LastX, y - LastY);
    UpdateFrame();
    LastX = x;
    LastY = y;
    drawFrame();
}
