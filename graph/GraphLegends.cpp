// GraphClasses (legends): the boxes' common measures and dragging, and the series legend's list, layout and painting.
#include "graph/GraphLegends.h"

#include "graph/Graph.h"
#include "graph/GraphSeries.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool PointInBox(const TRect &r, const TPoint &p)
{
    return InsideRect(r, p);
}

// ---- TAbstractLegend -----------------------------------------------------------------

TAbstractLegend::TAbstractLegend(TGraph *graph) : TLayer(graph)
{
    Color = clWhite;
    Visible = true;
    Font.Name = QStringLiteral("Arial");
    Font.Size = 8;
}

int32_t TAbstractLegend::unit() const
{
    return Graph ? Graph->TextUnit : 0;
}

int32_t TAbstractLegend::outputWidth() const
{
    // Width of the canvas rectangle, e.g. Left 0 and Right 800 give 800; it is the base for the
    // drag outlines' sizes and the default box.
    return Graph->CanvasRect.Right - Graph->CanvasRect.Left;
}

int32_t TAbstractLegend::outputHeight() const
{
    return Graph->CanvasRect.Bottom - Graph->CanvasRect.Top;
}

// Measures in the box font without disturbing the canvas: only the name and size are copied onto a
// copy of the current font, and the previous font is set back afterwards. Without a graph or
// canvas it gives 0, so LineHeight and both box sizes collapse to zero.
int32_t TAbstractLegend::boxTextHeight(const QString &s)
{
    if (!Graph || !Graph->GetCanvas())
        return 0;
    TCanvas &canvas = *Graph->GetCanvas();
    const TCanvasFont kept = canvas.Font();
    TCanvasFont font = kept;
    font.Name = Font.Name;
    font.Size = Font.Size;
    canvas.SetFont(font);
    const int32_t h = canvas.TextHeight(s);
    canvas.SetFont(kept);
    return h;
}

int32_t TAbstractLegend::LineHeight()
{
    // One entry line is 1.3 times the height of "()", e.g. a text height of 14 gives
    // RoundPixel(18.2).
    return RoundPixel(1.3 * boxTextHeight(QStringLiteral("()")));
}

void TAbstractLegend::HorizontalBoxSize(int32_t /*x*/, int32_t /*y*/, TRect &r)
{
    // The outline offered for a top or bottom drop: 90% of the output's width and two text lines
    // high, e.g. an 800-wide output with text height 14 gives 720 by 28. Only the size matters
    // here; StartDrag places it around the mouse.
    r = TRect{0, 0, RoundPixel(0.9 * outputWidth()), 2 * boxTextHeight(QStringLiteral("("))};
}

void TAbstractLegend::VerticalBoxSize(int32_t /*x*/, int32_t /*y*/, TRect &r)
{
    // The same outline turned for a left or right drop: two text lines wide and 90% of the
    // output's height.
    r = TRect{0, 0, 2 * boxTextHeight(QStringLiteral("(")), RoundPixel(0.9 * outputHeight())};
}

void TAbstractLegend::DefaultRect(int32_t /*x*/, int32_t /*y*/, TRect &r)
{
    // A tenth of the output each way; TWLegend replaces this with the size of its own list.
    r = TRect{0, 0, outputWidth() / 10, outputHeight() / 10};
}

// Drawn in not-xor, so drawing it twice restores the screen.
void TAbstractLegend::DrawDragFrame()
{
    // Nothing is drawn while the graph is busy or has no canvas; otherwise the caller's pen is put
    // back once the four sides are drawn.
    if (!Graph || !Graph->GetCanvas() || Graph->GetBusy())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    const TCanvasPen kept = canvas.Pen();
    canvas.SetPen(TCanvasPen{TColor(12632256), psSolid, 2, pmNotXor});
    const TRect &r = DragFrame;
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
    canvas.LineTo(r.Left, r.Bottom);
    canvas.LineTo(r.Left, r.Top);
    canvas.SetPen(kept);
}

// Each outline is centred on the mouse, its top 10 pixels above it.
void TAbstractLegend::StartDrag(int32_t x, int32_t y)
{
    // (-1, -1) stands for no mouse position, and then no drag starts.
    if ((x == -1 && y == -1) || !Graph)
        return;
    DragOrigin = TPoint{x, y};
    // The first outline is the box as it stands now, drawn after the box is hidden and the layout
    // prepared again.
    DragFrame = BoxRect;
    ClipOff(*Graph);
    Visible = false;
    Graph->PrepareLayout();
    DrawDragFrame();
    Dragging = 1;
    Cursors::SetScreenCursor(Cursors::crDrag);
    // Places a size around the mouse: e.g. a 100 by 40 size at (300, 200) gives left 250, top 190,
    // right 350, bottom 230.
    auto around = [x, y](TRect size) {
        const int32_t w = size.Right - size.Left, h = size.Bottom - size.Top;
        return TRect{x - w / 2, y - 10, x - w / 2 + w, y - 10 + h};
    };
    TRect r;
    // The three candidate outlines are sized once, here; later moves only shift them, so each
    // keeps its size for the whole drag.
    DefaultRect(x, y, r);
    InsideFrame = around(r);
    HorizontalBoxSize(x, y, r);
    HorizontalFrame = around(r);
    VerticalBoxSize(x, y, r);
    VerticalFrame = around(r);
    Graph->PrepareLayout();
}

void TAbstractLegend::shiftFrames(int32_t x, int32_t y)
{
    // Only the step since the last call is applied, and DragOrigin then moves to the mouse: e.g.
    // origin (300, 200) and mouse (310, 195) shift all four outlines 10 right and 5 up.
    const int32_t dx = x - DragOrigin.X, dy = y - DragOrigin.Y;
    OffsetRect(InsideFrame, dx, dy);
    OffsetRect(HorizontalFrame, dx, dy);
    OffsetRect(VerticalFrame, dx, dy);
    OffsetRect(DragFrame, dx, dy);
    DragOrigin = TPoint{x, y};
}

// The base box keeps its outline where StartDrag drew it; TWLegend and TColorLegend override this.
void TAbstractLegend::DragMove(int32_t /*x*/, int32_t /*y*/)
{
}

void TAbstractLegend::DragEnd(int32_t x, int32_t y)
{
    // A drop without a position is ignored whole: the box stays hidden and Dragging keeps its
    // value.
    if (dropAt(x, y))
        finishDrag();
}

bool TAbstractLegend::dropAt(int32_t x, int32_t y)
{
    if ((x == -1 && y == -1) || !Graph)
        return false;
    // The virtual DragMove brings the outline to the drop point first, so the next DrawDragFrame
    // erases exactly what is on screen.
    DragMove(x, y);
    Cursors::SetScreenCursor(Cursors::crDefault);
    DrawDragFrame();
    Dragging = 0;
    Style = EdgeStyleAt(x, y);
    return true;
}

void TAbstractLegend::finishDrag()
{
    // The full redraw lays the box out again by the Style that dropAt chose.
    Visible = true;
    Graph->Draw();
}

// ---- TWLegend: the list ---------------------------------------------------------------

TWLegend::TWLegend(TGraph *graph) : TAbstractLegend(graph)
{
    Name = QStringLiteral("Legend");
}

TWLegend::~TWLegend()
{
    // Entries are freed through Clear, so every series that pointed at one is unhooked before it
    // is deleted.
    TWLegend::Clear();
}

void TWLegend::SetVisible(bool value)
{
    // Setting the same value again causes no redraw.
    if (value == Visible)
        return;
    Visible = value;
    if (Graph)
        Graph->Draw();
}

void TWLegend::Clear()
{
    // Entries is emptied before any entry is deleted, so the list never holds a freed pointer
    // while the loop runs.
    std::vector<TLegend *> leaving;
    leaving.swap(Entries);
    for (TLegend *entry : leaving)
        freeEntry(entry);
}

int32_t TWLegend::ItemCount()
{
    return int32_t(Entries.size());
}

void TWLegend::AddEntry(TLegend *entry)
{
    Entries.push_back(entry);
}

void TWLegend::DeleteLegendEntry(int32_t index)
{
    // An index out of range is ignored; the entry leaves the list before it is freed.
    if (index < 0 || index >= ItemCount())
        return;
    TLegend *entry = Entries[size_t(index)];
    Entries.erase(Entries.begin() + index);
    freeEntry(entry);
}

// A series of the graph keeps no pointer to an entry that is gone.
void TWLegend::freeEntry(TLegend *entry)
{
    // Every layer that is a series is checked, not only the entry's own; without a graph the entry
    // is just deleted.
    if (Graph)
        for (TLayer *layer : Graph->Layers)
            if (auto *series = dynamic_cast<TSeries *>(layer); series && series->LegendEntry == entry)
                series->LegendEntry = nullptr;
    delete entry;
}

int32_t TWLegend::IndexOfEntry(const TLegend *entry) const
{
    const auto it = std::find(Entries.begin(), Entries.end(), entry);
    // Matches by pointer; with duplicates the first index wins, and -1 means absent.
    return it == Entries.end() ? -1 : int32_t(it - Entries.begin());
}

int32_t TWLegend::IndexOfSeries(const TLayer *series) const
{
    // Null entries are skipped; the first entry whose Series is this layer wins.
    const auto it = std::find_if(Entries.begin(), Entries.end(), [series](TLegend *e) { return e && e->Series == series; });
    return it == Entries.end() ? -1 : int32_t(it - Entries.begin());
}

int32_t TWLegend::IndexOfName(const QString &text) const
{
    const auto it = std::find_if(Entries.begin(), Entries.end(), [&text](TLegend *e) { return e && e->Text == text; });
    return it == Entries.end() ? -1 : int32_t(it - Entries.begin());
}

int32_t TWLegend::MaxEntryWidth()
{
    // Zero when the list is empty or its first entry is null. Hidden entries count too, and 3
    // pixels are added: widths 40 and 55 give 58.
    if (Entries.empty() || !Entries.front())
        return 0;
    int32_t widest = 0;
    for (TLegend *entry : Entries)
        if (entry)
            widest = std::max(widest, entry->EntryWidth());
    return widest + 3;
}

bool TWLegend::shown(TLegend *entry)
{
    return entry && entry->GetVisible();
}

void TWLegend::DefaultRect(int32_t /*x*/, int32_t /*y*/, TRect &r)
{
    // One line per shown entry plus a quarter line, e.g. three shown entries at line height 18
    // give 54 + RoundPixel(4.5).
    int32_t height = 0;
    const int32_t lineHeight = LineHeight();
    for (TLegend *entry : Entries)
        if (shown(entry))
            height += lineHeight;
    r = TRect{0, 0, MaxEntryWidth(), height + RoundPixel(0.25 * lineHeight)};
}

// ---- TWLegend: layout ---------------------------------------------------------------

void TWLegend::Layout(TRect &r)
{
    // With no entries, a hidden box or no graph, r is left untouched and the plot keeps all its
    // room; lsInside never takes room from r.
    if (Entries.empty() || !Visible || !Graph)
        return;
    switch (Style) {
    case lsInside:
        layoutInside();
        break;
    case lsBottom:
    case lsTop:
        layoutRows(r);
        break;
    case lsRight:
        layoutRight(r);
        break;
    case lsLeft:
        layoutLeft(r);
        break;
    }
}

namespace {

// The pixel of k * v + b, or false when it is out of reach.
bool toPixel(double k, double b, double v, int32_t &pixel)
{
    // NaN, infinities and values past the int32 range are refused before rounding, and pixel then
    // keeps what it held.
    const double p = k * v + b;
    if (!std::isfinite(p) || std::fabs(p) >= double(std::numeric_limits<int32_t>::max()))
        return false;
    pixel = RoundPixel(p);
    return true;
}

} // namespace

// Anchored at a world point of the primary axes; the graph keeps its room.
void TWLegend::layoutInside()
{
    const int32_t ew = MaxEntryWidth(), lh = LineHeight();
    const TRect &plot = Graph->PlotRect;
    int32_t left = BoxRect.Left, top = BoxRect.Top;
    // On a log axis the stored value goes through 10^v and back through SafeLog10, e.g. InsideLeft
    // 2 gives 100 and then 2 again, so the linear map k * v + b gets the value as stored.
    const double x = Graph->XAxis->Log ? std::pow(10.0, InsideLeft) : InsideLeft;
    const double y = Graph->YAxis->Log ? std::pow(10.0, InsideTop) : InsideTop;
    const double lx = Graph->XAxis->Log ? Graph->SafeLog10(x) : x;
    const double ly = Graph->YAxis->Log ? Graph->SafeLog10(y) : y;
    toPixel(Graph->GetKX(), Graph->GetBX(), lx, left);
    toPixel(Graph->GetKY(), Graph->GetBY(), ly, top);
    // A corner that lands outside the plot falls back to the plot's top or left edge, each axis on
    // its own.
    if (top < plot.Top || top > plot.Bottom)
        top = plot.Top;
    if (left < plot.Left || left > plot.Right)
        left = plot.Left;
    BoxRect.Left = left;
    BoxRect.Top = top;
    // The box is 5% wider than the widest entry, e.g. 58 gives RoundPixel(60.9).
    BoxRect.Right = left + RoundPixel(1.05 * ew);
    int32_t s = 0;
    for (TLegend *entry : Entries) {
        if (!shown(entry))
            continue;
        // Each entry sits a quarter of its own height down within its line; the box ends a quarter
        // line below the last one.
        entry->SetPosition(left, top + s + entry->EntryHeight() / 4);
        s += lh;
    }
    BoxRect.Bottom = top + s + lh / 4;
}

void TWLegend::layoutRows(TRect &r)
{
    const int32_t u = unit(), ft = FrameThickness, st = ShadowThickness;
    const int32_t ew = MaxEntryWidth(), lh = LineHeight();
    TRect &b = BoxRect;
    // The box spans r's width less the frame and shadow, starting 1% below r's top and ending 2%
    // above its bottom, e.g. r from 0 to 600 gives 6 and 588.
    b.Left = r.Left + u * ft;
    b.Right = r.Right - 2 * u * ft - u * st;
    b.Bottom = r.Bottom - RoundPixel(0.02 * (r.Bottom - r.Top));
    b.Top = r.Top + RoundPixel(0.01 * (r.Bottom - r.Top));
    if (Style == lsBottom) {
        r.Bottom -= 2 * u * ft + u * st;
        b.Bottom -= u * ft + u * st;
    } else {
        r.Top += 2 * u * ft + u * st;
        b.Top += u * ft;
    }
    const int32_t width = b.Right - b.Left;
    // Starting at -lh makes the first row open at offset 0. Entries fill columns ew wide, and a
    // row closes when the next entry would pass the width: width 200, ew 58 and entries 50 wide
    // put three in a row, since 174 + 50 exceeds 200.
    int32_t rowOffset = -lh, x = 0;
    bool rowOpen = false;
    for (TLegend *entry : Entries) {
        if (!shown(entry))
            continue;
        if (rowOpen && (x >= width || x + entry->EntryWidth() > width))
            rowOpen = false;
        if (!rowOpen) {
            rowOffset += lh;
            x = 0;
            rowOpen = true;
        }
        entry->SetPosition(b.Left + x, rowOffset);
        x += ew;
    }
    // Rows times line height, e.g. two rows of 18 give 36; the box grows up from its bottom or
    // down from its top by this much.
    const int32_t rowsHeight = rowOffset + lh;
    if (Style == lsBottom) {
        b.Top = b.Bottom - rowsHeight;
        r.Bottom -= RoundPixel(rowsHeight + 0.02 * (r.Bottom - r.Top));
    } else {
        b.Bottom = b.Top + rowsHeight;
        r.Bottom -= 2 * u * ft + u * st;
        r.Top += RoundPixel(0.02 * (r.Bottom - r.Top)) + rowsHeight;
    }
    // Y was only an offset within the rows; now that b.Top is known, it is turned into a screen
    // position.
    for (TLegend *entry : Entries)
        if (shown(entry))
            entry->SetPosition(entry->X, entry->Y + b.Top);
}

void TWLegend::layoutRight(TRect &r)
{
    const int32_t u = unit(), ft = FrameThickness, st = ShadowThickness;
    const int32_t ew = MaxEntryWidth(), lh = LineHeight();
    // The 3D depth moves the whole box and its entries right; without a 3D view the shift is zero.
    const int32_t depth = Graph->View3D != 0 ? Graph->Depth3D : 0;
    TRect &b = BoxRect;
    // b.Left starts right of b.Right and is moved left later by the entry width and shadow: with u
    // 1, frame 1, shadow 3, ew 58 and r.Right 800, b.Left goes 798 then 737, b.Right is 795, and
    // the first entry's x is also 737.
    b.Left = r.Right - u * (ft + 1);
    b.Right = r.Right - u * (ft + 4);
    r.Right -= 2 * u * (ft + 1) + 2 * u * st;
    b.Top = r.Top;
    int32_t x = b.Right - ew + depth;
    // With a visible second Y axis the entries move 4 text units further left; the box edges do
    // not.
    if (Graph->YAxis2->GetVisible())
        x -= 4 * u;
    int32_t s = 0;
    for (TLegend *entry : Entries) {
        if (!shown(entry))
            continue;
        entry->SetPosition(x, b.Top + s + entry->EntryHeight() / 4);
        s += lh;
    }
    b.Left -= ew + u * st;
    b.Bottom = b.Top + s + RoundPixel(0.25 * lh);
    // r also gives up the entry width and 1% of the width it has left.
    r.Right -= ew + RoundPixel(0.01 * (r.Right - r.Left));
    b.Left += depth;
    b.Right += depth;
}

void TWLegend::layoutLeft(TRect &r)
{
    const int32_t u = unit(), ft = FrameThickness, st = ShadowThickness;
    const int32_t ew = MaxEntryWidth(), lh = LineHeight();
    TRect &b = BoxRect;
    // The box starts 1% of r's width plus the frame in from r's left.
    b.Left = r.Left + RoundPixel(0.01 * (r.Right - r.Left)) + u * ft;
    r.Left += 2 * u * ft + u * st;
    b.Top = r.Top;
    int32_t s = 0;
    for (TLegend *entry : Entries) {
        if (!shown(entry))
            continue;
        entry->SetPosition(b.Left, b.Top + s + entry->EntryHeight() / 4);
        s += lh;
    }
    b.Right = b.Left + ew;
    b.Bottom = b.Top + s + RoundPixel(0.25 * lh);
    // On paper the canvas rectangle's left edge is added as well, so r's new left is measured from
    // the canvas origin.
    if (Graph->OnPaper())
        r.Left = Graph->CanvasRect.Left + b.Left + ew + RoundPixel(0.01 * (r.Right - r.Left)) + u * st;
    else
        r.Left = b.Right + RoundPixel(0.01 * (r.Right - r.Left));
}

// ---- TWLegend: painting and dropping ---------------------------------------------------------

void TWLegend::Paint()
{
    if (Entries.empty() || !Visible || !Graph || !Graph->GetCanvas())
        return;
    // Without a single shown entry neither the background, frame nor shadow is painted.
    if (std::none_of(Entries.begin(), Entries.end(), shown))
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    ClipOff(*Graph);
    if (Style != lsBottom)
        ClipAbovePlotBottom(*Graph);
    const int32_t u = unit(), ft = FrameThickness, st = ShadowThickness;
    const TRect &b = BoxRect;
    // A box on the right is drawn left by the shadow's width so that the shadow stays within the
    // room Layout took.
    const int32_t d = Style == lsRight ? -u * st : 0;
    if (st > 0 && ShadowVisible) {
        canvas.SetPenColor(ShadowColor);
        // u * st + 1 L-shaped strokes, each a pixel further right and down, e.g. u 1 and shadow 3
        // give four; they are drawn first so the box covers their inner part.
        for (int32_t k = 0; k <= u * st; ++k) {
            const int32_t x = b.Right + k + u * (ft + 2) + d;
            canvas.MoveTo(x, b.Top + u * st - u * (ft - 1));
            canvas.LineTo(x, b.Bottom + k + u * ft);
            canvas.LineTo(b.Left + d + u * st, b.Bottom + k + u * ft);
        }
    }
    // A clear brush makes Rectangle draw only the frame, leaving the graph visible behind the
    // entries.
    canvas.SetBrush(TCanvasBrush{Color, TransparentBackGround ? bsClear : bsSolid});
    canvas.SetPenColor(FrameColor);
    if (FrameVisible) {
        canvas.SetPenStyle(FrameStyle);
        canvas.SetPenWidth(ft);
        // With thickness 1 the integer half is 0, so the frame runs from b.Left + d and b.Top + u
        // to b.Right + 2u + d and b.Bottom.
        canvas.Rectangle(b.Left + d - (ft / 2) * u, b.Top - u * (ft / 2 - 1), b.Right + u * (ft / 2 + 2) + d,
                         b.Bottom + (ft / 2) * u);
    } else {
        canvas.SetPenStyle(psClear);
        canvas.Rectangle(b.Left + d, b.Top, b.Right, b.Bottom);
    }
    // Entries paint with a one-pixel solid pen and text anchored at their top-left X, Y.
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(psSolid);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (TLegend *entry : Entries)
        if (shown(entry))
            entry->PaintEntry();
    ClipOff(*Graph);
}

void TWLegend::DragMove(int32_t x, int32_t y)
{
    if ((x == -1 && y == -1) || !Graph || Graph->GetBusy() || Entries.empty())
        return;
    // Erase the old outline, shift all four, pick one and draw it. An inside outline wholly in the
    // plot wins; else a mouse above or below the plot takes the horizontal one, left or right the
    // vertical one; otherwise DragFrame keeps its kind, already shifted.
    DrawDragFrame();
    shiftFrames(x, y);
    const TRect &plot = Graph->PlotRect;
    const TPoint p{x, y};
    if (RectInside(InsideFrame, plot))
        DragFrame = InsideFrame;
    else if (PointAbove(plot, p) || PointBelow(plot, p))
        DragFrame = HorizontalFrame;
    else if (PointLeftOf(plot, p) || PointRightOf(plot, p))
        DragFrame = VerticalFrame;
    DrawDragFrame();
}

// Dropped with its inside outline wholly in the plot, the box stays there,
// anchored to the world point under its corner.
void TWLegend::DragEnd(int32_t x, int32_t y)
{
    // dropAt has already set Style to the nearest edge; the inside case below replaces it.
    if (!dropAt(x, y))
        return;
    if (!Entries.empty() && RectInside(InsideFrame, Graph->PlotRect)) {
        Style = lsInside;
        // The last DragMove ran at this same point and chose InsideFrame, so the box takes that
        // outline.
        BoxRect = DragFrame;
        TPrimaryAxes primary(*Graph);
        // The corners become world values while primary is held; layoutInside turns them back into
        // pixels.
        InsideLeft = Graph->ScreenToX(BoxRect.Left);
        InsideRight = Graph->ScreenToX(BoxRect.Right);
        InsideTop = Graph->ScreenToY(BoxRect.Top);
        InsideBottom = Graph->ScreenToY(BoxRect.Bottom);
        layoutInside();
    }
    finishDrag();
}
