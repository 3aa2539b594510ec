// GraphAnnotate: TGraphAnnotate, the layer that holds a graph's annotation figures, the drawing tool and the new figures' defaults.
#include "plot/GraphAnnotate.h"
#include "plot/GraphFigFrame.h"
#include "plot/GraphFigs.h"
#include "plot/GraphFigsProperties.h"
#include "plot/GraphMarkerStyles.h"

#include "graph/Graph.h"
#include "graph/GraphHost.h"
#include "platform/Cursors.h"

#include <QMenu>

namespace {

// Compared with ==, these match only when exactly the left (or right) button is held with no key
// such as Shift or Ctrl, so a drag or click with a modifier takes none of the paths that test for
// them.
const TShiftState LeftOnly{ssLeft};
const TShiftState RightOnly{ssRight};

} // namespace

// Each drawing tool has its own cursor number; atNone and any value outside the enumeration fall
// to the default cursor.
int AnnotateToolCursor(uint8_t tool)
{
    switch (tool) {
    case atArrow: return 114;
    case atLine: return 115;
    case atRectangle: return 116;
    case atEllipse: return 117;
    case atSymbol: return 118;
    case atText: return 113;
    case atPencil: return 119;
    default: return Cursors::crDefault;
    }
}

TGraphAnnotate::TGraphAnnotate(TGraph *graph) : TLayer(graph)
{
    // -1 means no current figure; GetFigure answers null for it, so every handler that starts from
    // HitPoint does nothing.
    HitPoint = -1;
}

TGraphAnnotate::~TGraphAnnotate()
{
    Figures.clear();
}

void TGraphAnnotate::Clear()
{
    Figures.clear();
    // HitPoint is reset with the list so it never indexes a figure that is gone.
    HitPoint = -1;
}

void TGraphAnnotate::Paint()
{
    // Figures are drawn only while the layer is visible, but the pen width goes back to 1 either
    // way, so what is drawn next does not take the width the last figure set.
    if (Visible)
        for (auto &fig : Figures)
            fig->Draw();
    if (Graph && Graph->GetCanvas())
        Graph->GetCanvas()->SetPenWidth(1);
}

int32_t TGraphAnnotate::ItemCount()
{
    return int32_t(Figures.size());
}

void TGraphAnnotate::OnDeleteClick(QObject *)
{
    // GetFigure checks the range, so a press with -1 or a stale index deletes nothing; after the
    // erase the later indices shift, so HitPoint is cleared and the whole graph is redrawn to take
    // the figure off the image.
    if (!GetFigure(HitPoint))
        return;
    Figures.erase(Figures.begin() + HitPoint);
    HitPoint = -1;
    Graph->Draw();
}

void TGraphAnnotate::OnPropertiesClick(QObject *)
{
    if (TFig *fig = GetFigure(HitPoint))
        fig->ShowProperties();
}

void TGraphAnnotate::SetSaveFlag(bool value)
{
    // Only a visible layer passes the flag to its figures as Grabbed; a hidden one leaves each
    // figure's flag as it was.
    TLayer::SetSaveFlag(value);
    if (Visible)
        for (auto &fig : Figures)
            fig->Grabbed = value;
}

void TGraphAnnotate::HitTest(TShiftState shift, int32_t x, int32_t y)
{
    AnnotateMouseMove(shift, x, y);
}

void TGraphAnnotate::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    AnnotateMouseDown(button, shift, x, y);
}

void TGraphAnnotate::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    AnnotateMouseUp(button, shift, x, y);
}

int32_t TGraphAnnotate::AddFigure(TFig *fig)
{
    // Ownership passes to the list; the answer is the new last index: with 3 figures held, the new
    // one gets 3.
    Figures.emplace_back(fig);
    return int32_t(Figures.size()) - 1;
}

TFig *TGraphAnnotate::GetFigure(int32_t index) const
{
    if (index < 0 || index >= int32_t(Figures.size()))
        return nullptr;
    return Figures[size_t(index)].get();
}

void TGraphAnnotate::startDrawing(TFig *fig, int32_t x, int32_t y)
{
    // Dragging and a left-only move send further moves to the figure's own MouseMove, and Creating
    // tells AnnotateMouseUp the figure is new; the pixel is kept as its last point.
    fig->Dragging = true;
    HitPoint = AddFigure(fig);
    fig->Creating = true;
    fig->LastX = x;
    fig->LastY = y;
}

void TGraphAnnotate::BeginFigure(int32_t x, int32_t y)
{
    // The pixel is turned into graph coordinates once, for whichever figure the tool makes.
    const double px = FigWorldX(*Graph, x), py = FigWorldY(*Graph, y);
    switch (Tool) {
    // A symbol is placed at once, with no drag: a cancelled style dialog leaves the unique_ptr to
    // delete it, and HitPoint is left as it was.
    case atSymbol: {
        auto shape = std::make_unique<TShape>(Graph);
        TfmMarkerStyle dialog;
        if (!dialog.EditValues(shape->Style, shape->Size, shape->FillColor, shape->PenColor))
            return;
        shape->ApplyToMarker();
        shape->X = px;
        shape->Y = py;
        TShape *added = shape.release();
        AddFigure(added);
        added->Draw();
        return;
    }
    case atLine:
    case atArrow:
    case atRectangle:
    case atEllipse: {
        // Each of the four begins as a zero-length figure at the pressed point and grows as the
        // mouse drags its end.
        TMonoLine *fig = nullptr;
        if (Tool == atLine)
            fig = new TMonoLine(Graph, FigureWidth, FigureColor, px, py, px, py);
        else if (Tool == atArrow)
            fig = new TArrow(Graph, FigureWidth, FigureColor, px, py, px, py);
        else if (Tool == atRectangle)
            fig = new TRectangle(Graph, FigureWidth, FigureColor, px, py, px, py);
        else
            fig = new TCircle(Graph, FigureWidth, FigureColor, px, py, px, py);
        startDrawing(fig, x, y);
        fig->HitPart = 2;
        return;
    }
    case atText: {
        // A note is added only when its dialog is accepted; otherwise the unique_ptr frees it.
        auto note = std::make_unique<TNoteText>(Graph);
        TfmFigsProperties dialog;
        if (!dialog.EditNote(*note, true))
            return;
        note->Enabled = true;
        note->X = px;
        note->Y = py;
        note->UpdateFrame();
        TNoteText *added = note.release();
        AddFigure(added);
        added->Draw();
        return;
    }
    case atPencil: {
        // The pencil takes its own width, and its path starts with the pressed point.
        auto *pencil = new TPencil(Graph, PencilWidth, FigureColor);
        startDrawing(pencil, x, y);
        pencil->Path = {px, py};
        return;
    }
    default: return;
    }
}

void TGraphAnnotate::AnnotateMouseMove(TShiftState shift, int32_t x, int32_t y)
{
    Cursors::SetScreenCursor(AnnotateToolCursor(Tool));
    if (Figures.empty())
        return;
    TFig *current = GetFigure(HitPoint);
    // A left-only drag of the current figure goes to that figure alone, with no hit test.
    if (shift == LeftOnly && current && current->Dragging) {
        current->MouseMove(x, y);
        return;
    }
    // Any other move ends whatever drag is still open, such as one whose button was released
    // outside the graph or was joined by a key.
    for (auto &fig : Figures)
        if (fig->Dragging)
            fig->MouseUp(x, y);
    // Hit tests run only with no tool; the first figure in list order that hits wins, so earlier
    // figures take precedence where they overlap.
    if (Tool == atNone) {
        for (size_t i = 0; i < Figures.size(); ++i) {
            TFig &fig = *Figures[i];
            if (!fig.HitTest(x, y))
                continue;
            HitPoint = int32_t(i);
            Hovering = true;
            if (shift.contains(ssShift))
                Cursors::SetScreenCursor(109);
            else if (shift.contains(ssCtrl))
                Cursors::SetScreenCursor(103);
            else
                Cursors::SetScreenCursor(fig.HitPart == 0 ? 101 : 105);
            return;
        }
    }
    // With no tool, once a figure has been hovered, leaving every figure brings back the default
    // cursor.
    HitPoint = -1;
    if (Tool == atNone && Hovering)
        Cursors::SetScreenCursor(Cursors::crDefault);
}

void TGraphAnnotate::AnnotateMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    // The new figure is added before the move below, which then finds it current and dragging and
    // passes it this first point under a left-only press.
    if (Tool != atNone)
        BeginFigure(x, y);
    if (Figures.empty())
        return;
    AnnotateMouseMove(shift, x, y);
    TFig *current = GetFigure(HitPoint);
    // A right-only press on a figure with no tool opens the layer's menu at the matching screen
    // point.
    if (current && button == mbRight && shift == RightOnly && Tool == atNone && PopupMenu) {
        PopupMenu->popup(Graph->Host.ImageToScreen(x, y));
        return;
    }
    if (!current || shift != LeftOnly)
        return;
    // A left-only press on a figure with no tool starts moving or reshaping it; a figure still
    // being created shows no handles.
    if (!current->HitTest(x, y) || Tool != atNone)
        return;
    current->MouseDown(x, y);
    if (!current->Creating)
        current->DrawHandles();
}

void TGraphAnnotate::AnnotateMouseUp(TMouseButton, TShiftState, int32_t x, int32_t y)
{
    TFig *current = GetFigure(HitPoint);
    if (Figures.empty() || !current)
        return;
    // An existing figure repaints the graph only under AutoRefresh; new pencil, symbol and note
    // figures draw themselves alone, while other new figures wait for a refresh unless AutoRefresh
    // is on.
    if (!current->Creating) {
        current->MouseUp(x, y);
        if (AutoRefresh)
            Graph->Draw();
        return;
    }
    current->MouseUp(x, y);
    if (dynamic_cast<TPencil *>(current) || dynamic_cast<TShape *>(current) || dynamic_cast<TNoteText *>(current))
        current->Draw();
    else if (AutoRefresh)
        Graph->Draw();
}
