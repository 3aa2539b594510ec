// GraphSeriesMouse: a series under the mouse: its hit test, cursors, gestures on points, point drags and popup menu.
#include "graph/GraphSeries.h"

#include "graph/Graph.h"
#include "graph/GraphHost.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUndo.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"

#include <QAction>
#include <QMenu>
#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Cursor ids for the delete, select and info gestures, passed to Cursors::SetScreenCursor next to
// its named cursors.
constexpr int DeleteCursor = 103;
constexpr int SelectCursor = 104;
constexpr int InfoCursor = 109;

// ShiftStateByte gives LeftButtonByte for a plain left press, and a gesture adds its shortcut byte
// to it: with DeleteShortcut 4 a delete needs 12. The other two are flags in DragState.
constexpr uint8_t LeftButtonByte = 8;
constexpr uint8_t DraggingBit = 4;
constexpr uint8_t EditModeBit = 16;

// The menu text of a shortcut byte; a byte without a text of its own keeps
// the text built last.
QString ShortcutText(uint8_t shortcut)
{
    // last is shared by every call. CreatePopupMenu builds the info text first, so a
    // DeleteShortcut of 2 repeats the info item's text.
    static QString last;
    switch (shortcut) {
    case 0: last.clear(); break;
    case 1: last = QStringLiteral(" <Shift>"); break;
    case 4: last = QStringLiteral(" <Ctrl>"); break;
    default: break;
    }
    return last;
}

// The pixel distance of p to the segment a-b: perpendicular where the foot
// lies within the segment, the coordinate difference for an axis-parallel
// one; -1 where neither applies.
double SegmentDistance(QPoint a, QPoint b, QPoint p)
{
    // a = (0, 0), b = (10, 10), p = (10, 0): t = 100 / 200 = 0.5, the foot is (5, 5) and the
    // distance hypot(5, -5) ≈ 7.07. A t outside 0 to 1 puts the foot beyond an end.
    if (a.x() == b.x()) {
        if (p.y() < std::min(a.y(), b.y()) || p.y() > std::max(a.y(), b.y()))
            return -1;
        return std::abs(p.x() - a.x());
    }
    if (a.y() == b.y()) {
        if (p.x() < std::min(a.x(), b.x()) || p.x() > std::max(a.x(), b.x()))
            return -1;
        return std::abs(p.y() - a.y());
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy);
    if (t < 0 || t > 1)
        return -1;
    return std::hypot(a.x() + t * dx - p.x(), a.y() + t * dy - p.y());
}

bool InfoVisible(const TGraph &graph)
{
    return graph.Info && graph.Info->Visible;
}

} // namespace

// The series' share of the depth by its slot: Depth3D 30 over 3 slots gives slot 2 a shift of 20
// pixels; no 3D view or no slots give 0.
int32_t TSeries::DepthOffset() const
{
    if (!Graph || Graph->View3D == 0 || Graph->DepthCount() == 0)
        return 0;
    return int32_t(std::lround(double(Graph->DepthIndex(this)) * Graph->Depth3D / Graph->DepthCount()));
}

void TSeries::recordUndo(void *object, int code)
{
    if (Graph->UndoEnabled)
        Graph->Undo->Add(object, code);
}

// ---- Hit test ------------------------------------------------------------------

bool TSeries::StartHitTest(int32_t x, int32_t y)
{
    // HitPoint is cleared before the guard, so a hidden or unsaved series reports no point under
    // the mouse.
    HitPoint = -1;
    LastHitX = x;
    LastHitY = y;
    return GetSaveFlag() && GetVisible();
}

void TSeries::HitTest(TShiftState shift, int32_t x, int32_t y)
{
    if (!StartHitTest(x, y))
        return;
    // During a drag every mouse move lands here: the point follows the mouse, the hit search is
    // skipped, and MovePoint sets HitPoint.
    if (DragState & DraggingBit) {
        MovePoint(x, y);
        return;
    }
    bool hit = false;
    // Styles outside 1 to 8 and 10, such as ssMatrix, are never hit.
    if (Style == ssBar)
        hit = hitBars(x, y);
    else if (Style == ssZOrderBar)
        hit = hitZOrderBars(x, y);
    else if (Style >= ssPoints && Style <= ssArea)
        hit = hitLines(x, y);
    // After a miss in edit mode the cursor stays as it is.
    if (hit) {
        if (CursorFeedback)
            SetHoverCursor(shift);
    } else if (!(DragState & EditModeBit)) {
        Cursors::SetScreenCursor(Cursors::crDefault);
    }
}

bool TSeries::hitLines(int32_t x, int32_t y)
{
    // MarkerHit starts true for a points-only series, which has no segments to hit.
    MarkerHit = Style == ssPoints;
    const TRect &plot = Graph->PlotRect;
    // These tolerances scale the plot's size in each direction. They only prefilter segments by
    // box; the pixel limits below decide the hit.
    const int32_t tx = int32_t(std::lround((plot.Right - plot.Left) * HitTolerance));
    const int32_t ty = int32_t(std::lround((plot.Bottom - plot.Top) * HitTolerance));
    const int32_t o = DepthOffset();
    const int32_t n = ItemCount();
    // Markers lie where they are drawn: right and up by the 3D shift.
    if (Style == ssPoints || Style == ssLineAndPoint) {
        // Markers are searched from the last, drawn on top, to the first. Hidden markers and
        // unhittable points are passed over. A marker of size 8 reaches 5 pixels each way.
        for (int32_t i = n - 1; i >= 0; --i) {
            const TGraphData &p = *Points[size_t(i)];
            if (!p.Marker || !p.Marker->Visible || !p.Hittable)
                continue;
            const int32_t reach = p.Marker->Size / 2 + 1;
            if (std::abs(x - (Graph->XToScreen(p.X) + o)) <= reach &&
                std::abs(y - (Graph->YToScreen(p.Y) - o)) <= reach) {
                HitPoint = i;
                MarkerHit = true;
                HitDistance = 0;
                return true;
            }
        }
    }
    const QPoint m(x, y);
    // The first segment from the end that lies within reach ends the search.
    for (int32_t i = n - 1; i >= 0; --i) {
        const TGraphData &p = *Points[size_t(i)];
        const QPoint p1(Graph->XToScreen(p.PrevX) + o, Graph->YToScreen(p.PrevY) - o);
        const QPoint p2(Graph->XToScreen(p.X) + o, Graph->YToScreen(p.Y) - o);
        // An area is hit inside the quadrilateral from its segment down to the plot's bottom,
        // shifted by the depth.
        if (Style == ssArea) {
            const int32_t bottom = plot.Bottom - o;
            const QPolygon area({p1, p2, QPoint(p2.x(), bottom), QPoint(p1.x(), bottom)});
            if (area.containsPoint(m, Qt::OddEvenFill)) {
                HitPoint = i;
                HitDistance = 0;
                return true;
            }
            continue;
        }
        // A volume is the vertical line from the zero row to the point, hit within 4 pixels across
        // it.
        if (Style == ssVolume) {
            const int32_t zeroRow = Graph->YToScreen(0) - o;
            if (std::abs(x - p2.x()) <= 4 && y >= std::min(p2.y(), zeroRow) && y <= std::max(p2.y(), zeroRow)) {
                HitPoint = i;
                HitDistance = std::abs(x - p2.x());
                return true;
            }
            continue;
        }
        if (x < std::min(p1.x(), p2.x()) - tx || x > std::max(p1.x(), p2.x()) + tx ||
            y < std::min(p1.y(), p2.y()) - ty || y > std::max(p1.y(), p2.y()) + ty)
            continue;
        // A points-only series keeps d at -1, so it is never hit by segment. A step is its
        // horizontal line at its start's level, hit strictly between its x ends within 4 pixels;
        // lines and arrows within 5.
        double d = -1;
        if (Style == ssLine || Style == ssLineAndPoint || Style == ssArrow)
            d = SegmentDistance(p1, p2, m);
        else if (Style == ssPiecewiseConstant && x > std::min(p1.x(), p2.x()) && x < std::max(p1.x(), p2.x()))
            d = std::abs(y - p1.y());
        if (d < 0 || d > (Style == ssPiecewiseConstant ? 4 : 5))
            continue;
        if (Style == ssPiecewiseConstant)
            HitPoint = i - 1; // the step belongs to the point that starts it
        else if (i > 0 && std::abs(x - p1.x()) + std::abs(y - p1.y()) < std::abs(x - p2.x()) + std::abs(y - p2.y()))
            HitPoint = i - 1;
        else
            HitPoint = i;
        // On the other line styles the segment end nearer by |dx| + |dy| is the hit. The first
        // point's step gives -1, so it reports no hit.
        HitDistance = int32_t(std::lround(d));
        return HitPoint >= 0;
    }
    // INT_MAX marks a miss for readers of HitDistance.
    HitDistance = INT_MAX;
    return false;
}

bool TSeries::hitZOrderBars(int32_t x, int32_t y)
{
    TRealRect w;
    Graph->GetRealWorld(w);
    const double base = OwnYLog() ? w.Y1 : 0;
    const int32_t count = std::max(1, Graph->DepthCount());
    // l and u are the front and back shifts of this series' depth slot: Depth3D 30 over 3 slots
    // gives slot 1 l = 10 and u = 20. Each shift moves right and up.
    const int32_t l = int32_t(std::lround(double(Graph->DepthIndex(this)) * Graph->Depth3D / count));
    const int32_t u = int32_t(std::lround(double(Graph->DepthIndex(this) + 1) * Graph->Depth3D / count));
    // Bars are tried in list order, so the first one containing the pixel wins.
    for (int32_t i = 0; i < ItemCount(); ++i) {
        double left, right;
        if (!zOrderOutline(i, left, right))
            return false;
        const int32_t pl = Graph->XToScreen(left), pr = Graph->XToScreen(right);
        const int32_t pt = Graph->YToScreen(Points[size_t(i)]->Y), pb = Graph->YToScreen(base);
        // The hexagon covers the front face with its top and right bands, from the front top-left
        // corner back and round to the front bottom-left.
        const QPolygon outline({QPoint(pl + l, pt - l), QPoint(pl + u, pt - u), QPoint(pr + u, pt - u),
                                QPoint(pr + u, pb - u), QPoint(pr + l, pb - l), QPoint(pl + l, pb - l)});
        if (outline.containsPoint(QPoint(x, y), Qt::OddEvenFill)) {
            HitPoint = i;
            return true;
        }
    }
    return false;
}

// The bar as the bar pass places it, raised to 1% of the visible range when
// flatter, tested in world units.
bool TSeries::hitBars(int32_t x, int32_t y)
{
    TRealRect w;
    Graph->GetRealWorld(w);
    // On a logarithmic axis the screen conversion gives an exponent; powers of ten bring it to the
    // stored values.
    double wx = Graph->ScreenToX(x), wy = Graph->ScreenToY(y);
    if (OwnXLog())
        wx = std::pow(10.0, wx);
    if (OwnYLog())
        wy = std::pow(10.0, wy);
    // A window 0 to 200 high gives a minimum height of 2, so a zero-height bar can still be
    // picked.
    const double minHeight = std::fabs(w.Y2 - w.Y1) / 100;
    const bool stacked = Graph->BarStyle != bsClustered;
    for (int32_t i = ItemCount() - 1; i >= 0; --i) {
        TRealRect bar;
        if (stacked) {
            // The bars of the series before this one lie below it.
            double below = 0;
            for (TLayer *layer : Graph->Layers) {
                if (layer == this)
                    break;
                if (layer->SeriesStyle() == ssBar && layer->GetVisible())
                    below += layer->SeriesStackValue(i);
            }
            StackedBarEnds(i, bar.X1, bar.X2);
            // As when drawing, a stack that starts at 0 starts at the window's bottom.
            bar.Y1 = below != 0 ? below : w.Y1;
            bar.Y2 = below + Points[size_t(i)]->Y;
        } else {
            bool cut = false;
            // ClusteredBarRect and StackedBarEnds overwrite MarkerSize here too.
            if (!ClusteredBarRect(i, bar, cut))
                continue;
        }
        double lo = std::min(bar.Y1, bar.Y2), hi = std::max(bar.Y1, bar.Y2);
        if (hi - lo < minHeight)
            hi = lo + minHeight;
        if (wx >= std::min(bar.X1, bar.X2) && wx <= std::max(bar.X1, bar.X2) && wy >= lo && wy <= hi) {
            HitPoint = i;
            return true;
        }
    }
    return false;
}

// ---- Cursors -------------------------------------------------------------------

void TSeries::SetHoverCursor(TShiftState shiftState)
{
    // With the default InfoShortcut 0 the info test below holds for any keys, so an open info
    // bubble gives the info cursor first.
    const uint8_t shift = ShiftStateByte(shiftState);
    const bool editMode = DragState & EditModeBit;
    const bool removable = PointsDeletable || PointsHideable;
    if (shift != 0 || editMode) {
        if ((shift & InfoShortcut) == InfoShortcut && InfoVisible(*Graph)) {
            Cursors::SetScreenCursor(InfoCursor);
        } else if ((shift & DeleteShortcut) == DeleteShortcut) {
            if (removable)
                Cursors::SetScreenCursor(DeleteCursor);
        } else if ((shift & SelectShortcut) == SelectShortcut && !editMode) {
            Cursors::SetScreenCursor(SelectCursor);
        } else if ((editMode && (shift == 0 || shift == LeftButtonByte)) || (DragState & DraggingBit)) {
            if (Style == ssPiecewiseConstant)
                Cursors::SetScreenCursor(Cursors::crSizeNS);
        } else {
            Cursors::SetScreenCursor(Cursors::crDefault);
        }
        return;
    }
    // With no key pressed, the gesture whose shortcut byte is 0 decides the cursor: info (while
    // the bubble shows), then select, then delete for a removable series.
    if (InfoShortcut == 0 && InfoVisible(*Graph))
        Cursors::SetScreenCursor(InfoCursor);
    else if (SelectShortcut == 0)
        Cursors::SetScreenCursor(SelectCursor);
    else if (DeleteShortcut != 0 || !removable)
        Cursors::SetScreenCursor(Cursors::crDefault);
    else
        Cursors::SetScreenCursor(DeleteCursor);
}

// ---- Presses -------------------------------------------------------------------

bool TSeries::PressHit(TShiftState shift, int32_t x, int32_t y)
{
    MouseDownX = x;
    MouseDownY = y;
    // During a drag this hit test moves the point to the press's row.
    HitTest(shift, x, y);
    // Clearing the active series and point first leaves none active after a press off every point.
    Graph->ActiveSeries = nullptr;
    Graph->ActivePoint = -1;
    if (HitPoint == -1)
        return false;
    Graph->ActiveSeries = this;
    Graph->ActivePoint = HitPoint;
    return true;
}

void TSeries::ShowPopupAt(int32_t x, int32_t y, std::initializer_list<const char *> hidden)
{
    CreatePopupMenu();
    // Items are found by the object names CreatePopupMenu gives them; a name not found is ignored.
    for (const char *name : hidden)
        if (QAction *item = PopupMenu->findChild<QAction *>(QString::fromLatin1(name)))
            item->setVisible(false);
    // The press pixel is in image coordinates; the host maps it to the screen.
    PopupMenu->popup(Graph->Host.ImageToScreen(x, y));
}

void TSeries::MouseDown(TMouseButton button, TShiftState shiftState, int32_t x, int32_t y)
{
    if (!PressHit(shiftState, x, y))
        return;
    // A right press on a point opens the popup even when MouseActions is off.
    if (button == mbRight) {
        ShowPopupAt(x, y);
        return;
    }
    if (!MouseActions)
        return;
    const uint8_t shift = ShiftStateByte(shiftState);
    const bool left = button == mbLeft;
    // In edit mode a plain left press starts a drag before selection is considered.
    if (left && shift == LeftButtonByte && (DragState & EditModeBit)) {
        BeginEdit(nullptr);
        return;
    }
    if (left && shift == LeftButtonByte && (SeriesSelectable || (PointsSelectable && Style == ssPoints)))
        ToggleSelection();
    if (left && shift == DeleteShortcut + LeftButtonByte) {
        OnDeleteClick(nullptr);
        // The point is gone; the press stays claimed by this series.
        if (HitPoint == -1)
            HitPoint = Graph->ActivePoint;
        return;
    }
    // With the default InfoShortcut 0 this is a plain left press too, so one press may both toggle
    // a selection and add an information location at the press pixel.
    if (left && shift == InfoShortcut + LeftButtonByte && Graph->Info) {
        Graph->Info->AddLocation(QString(), this, false, MouseDownX, MouseDownY);
        Graph->Draw();
    }
}

void TSeries::MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
    if (!MoveAllowed || !(DragState & DraggingBit))
        return;
    // Only DraggingBit is cleared, so edit mode stays on after the drag.
    DragState = uint8_t(DragState & ~DraggingBit);
    SetModified(true);
    Graph->Draw();
}

// ---- Gestures and popup handlers -----------------------------------------------

void TSeries::ToggleSelection()
{
    // A selectable series takes precedence over selectable points. Selecting first clears the
    // graph's selection, and SelectedPoint keeps the point under the mouse.
    if (SeriesSelectable) {
        if (Selected) {
            Graph->ClearSelection();
            recordUndo(this, ucDeselected);
        } else {
            Graph->ClearSelection();
            Selected = true;
            SelectedPoint = HitPoint;
            recordUndo(this, ucSelected);
        }
    } else if (PointsSelectable && HitPoint >= 0 && HitPoint < ItemCount()) {
        TGraphData &point = *Points[size_t(HitPoint)];
        // A point without a marker keeps no selection and is left as it is, though the graph is
        // still redrawn.
        if (point.Marker) {
            point.Marker->Selected = !point.Marker->Selected;
            recordUndo(&point, point.Marker->Selected ? ucSelected : ucDeselected);
        }
    }
    Graph->Draw();
}

void TSeries::ShowPointInfo()
{
    if (!Graph->Info)
        return;
    // The location is the press pixel kept by PressHit, not where the mouse is now.
    Graph->Info->AddLocation(QString(), this, false, MouseDownX, MouseDownY);
    Graph->Draw();
}

void TSeries::HideSeries()
{
    SetVisible(false);
    Graph->Draw();
}

void TSeries::OnDeleteClick(QObject * /*sender*/)
{
    // Deletable points take precedence. A hideable point only loses its marker: it stays in the
    // list, and the marker hit test passes over it.
    if (PointsDeletable) {
        DeleteHitPoint();
        return;
    }
    if (!PointsHideable || HitPoint < 0 || HitPoint >= ItemCount())
        return;
    TGraphData &point = *Points[size_t(HitPoint)];
    if (point.Marker)
        point.Marker->Visible = false;
    recordUndo(&point, ucMarkerHidden);
    Graph->Draw();
}

void TSeries::OnPropertiesClick(QObject * /*sender*/)
{
    // A false result from the import dialog ends the call with nothing refreshed.
    if (!Graph->Host.RunSeriesImport(this))
        return;
    if (LegendEntry) {
        UpdateLegendEntry(LegendEntry);
        Graph->Draw();
    }
}

void TSeries::BeginEdit(QObject *sender)
{
    // The popup's Edit item passes itself as sender, so it works outside edit mode and turns it
    // on. The left-press gesture passes none and needs edit mode on already.
    if (!sender && !(DragState & EditModeBit))
        return;
    if (HitPoint < 0 || HitPoint >= ItemCount())
        return;
    DragPoint = HitPoint;
    // MovePoint runs before DraggingBit is set. It draws the first feedback at the press row and
    // sets HitPoint to the dragged point.
    MovePoint(MouseDownX, MouseDownY);
    DragState = uint8_t(DragState | DraggingBit | EditModeBit);
    if (Style == ssPiecewiseConstant)
        Cursors::SetScreenCursor(Cursors::crSizeNS);
}

// ---- Dragging a point ----------------------------------------------------------

void TSeries::drawDragPair()
{
    // The dragged point's segment and the previous point's change with its y. A segment drawn
    // twice in not-XOR mode vanishes, so MovePoint's first call erases the old feedback and its
    // second draws the new.
    DrawDragFeedback(DragPoint, 0, 0);
    if (DragPoint > 0)
        DrawDragFeedback(DragPoint - 1, 0, 0);
}

void TSeries::MovePoint(int32_t /*x*/, int32_t y)
{
    // Only y is used, so a drag moves a point vertically.
    if (DragPoint < 0 || DragPoint >= ItemCount())
        return;
    if (Style == ssPiecewiseConstant)
        Cursors::SetScreenCursor(Cursors::crSizeNS);
    if (Graph->GetCanvas())
        Graph->GetCanvas()->SetPenMode(pmNotXor);
    drawDragPair();
    double value = Graph->ScreenToY(y);
    if (OwnYLog())
        value = std::pow(10.0, value);
    const size_t i = size_t(DragPoint);
    // The point and its two neighbours may change.
    const int32_t first = std::max(DragPoint - 1, 0);
    // Dragging point 0 of 3 brackets points 0 and 1; dragging the last, 2, brackets points 1 and
    // 2.
    const int32_t changed = std::min(DragPoint + 1, ItemCount() - 1) - first + 1;
    // Bracketing the change with keepLeaving and keepEntering keeps the stored extent right
    // without a rescan.
    keepLeaving(first, changed);
    TGraphData &point = *Points[i];
    point.Y = value;
    // The first point's segment starts at itself, so its PrevY follows. The next point's segment
    // starts at this point, so that PrevY follows too.
    if (i == 0)
        point.PrevY = value;
    if (i + 1 < Points.size()) {
        Points[i + 1]->PrevY = value;
    } else if (i > 0) {
        // The last step's level is the point before's; the point's own
        // segment starts there too, so its hit test and read-out follow.
        Points[i - 1]->Y = value;
        point.PrevY = value;
    }
    keepEntering(first, changed);
    drawDragPair();
    HitPoint = DragPoint;
}

void TSeries::DrawDragFeedback(int32_t index, int32_t /*x*/, int32_t /*y*/)
{
    if (!Graph->GetCanvas() || index < 0 || index >= ItemCount())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetPenStyle(TPenStyle(LineStyle));
    canvas.SetPenWidth(OutputLineWidth());
    canvas.SetPenColor(GetColor());
    canvas.SetBrushStyle(bsClear);
    // Without depth a ribbon is its outline drawn there and back, which the
    // not-xor feedback would erase as it draws it: a plain line instead.
    const bool flat = Graph->View3D == 0 || Graph->DepthCount() == 0;
    auto segment = [this, flat](double x1, double y1, double x2, double y2) {
        if (flat)
            Graph->DrawWorldLine(x1, y1, x2, y2);
        else
            Graph->DrawWorldRibbon(x1, y1, x2, y2);
    };
    const TGraphData &p = *Points[size_t(index)];
    const bool hasNext = index + 1 < ItemCount();
    // Only steps and plain lines have drag feedback. A step is its horizontal run at the point's
    // level, then the riser to the next point.
    if (Style == ssPiecewiseConstant) {
        if (!hasNext)
            return;
        const TGraphData &next = *Points[size_t(index) + 1];
        segment(p.X, p.Y, next.X, p.Y);
        segment(next.X, p.Y, next.X, next.Y);
    } else if (Style == ssLine && hasNext) {
        const TGraphData &next = *Points[size_t(index) + 1];
        segment(p.X, p.Y, next.X, next.Y);
    }
}

void TSeries::EndDragFeedback()
{
    // A last not-XOR pass erases the dragged point's feedback. Pen mode then goes back to copy so
    // later drawing is not inverted.
    Graph->SetCurrentLayer(this);
    if (Graph->GetCanvas())
        Graph->GetCanvas()->SetPenMode(pmNotXor);
    DrawDragFeedback(DragPoint, 0, 0);
    if (Graph->GetCanvas())
        Graph->GetCanvas()->SetPenMode(pmCopy);
}

// ---- Popup menu ----------------------------------------------------------------

void TSeries::CreatePopupMenu()
{
    // Replacing the unique_ptr frees the previous menu with its actions. Each connection has the
    // menu as context, so it ends with that menu.
    PopupMenu = std::make_unique<QMenu>();
    auto add = [this](const QString &caption, const char *name, bool visible, auto handler) {
        QAction *item = PopupMenu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setVisible(visible);
        // Each handler gets the item as sender; BeginEdit needs a non-null one to work outside
        // edit mode.
        QObject::connect(item, &QAction::triggered, PopupMenu.get(), [this, item, handler] { handler(this, item); });
    };
    const bool removable = PointsDeletable || PointsHideable;
    add(QStringLiteral("&Select on/off"), "miSelectOnOff", PointsSelectable || SeriesSelectable,
        [](TSeries *s, QObject *) { s->ToggleSelection(); });
    add(QStringLiteral("&Info") + ShortcutText(InfoShortcut), "miInfo", InfoItemVisible,
        [](TSeries *s, QObject *) { s->ShowPointInfo(); });
    // Edit is shown only for steps.
    add(QStringLiteral("&Edit"), "miEdit", Style == ssPiecewiseConstant,
        [](TSeries *s, QObject *item) { s->BeginEdit(item); });
    add(QStringLiteral("&Delete") + ShortcutText(DeleteShortcut), "miErase", removable,
        [](TSeries *s, QObject *item) { s->OnDeleteClick(item); });
    // This item hides the whole series, not the point, and shows under the same flags as Delete.
    add(QStringLiteral("&Unvisible  <Ctrl>"), "miUnvisible", removable, [](TSeries *s, QObject *) { s->HideSeries(); });
}

// ---- Read-outs for the information bubbles -------------------------------------

double TSeries::SnapX(double x, double y)
{
    // A line's read-out keeps the mouse's own x; a line-and-point series does so unless the last
    // hit was on a marker.
    if (Style == ssLine || Style == ssArrow || (Style == ssLineAndPoint && !MarkerHit))
        return x;
    if (Points.empty())
        return MissingValue;
    // The reach is half the bar width plus one, in text units: a non-bar style with MarkerSize 4
    // gives (2 + 1) * TextUnit pixels. The same pixel count serves as the y tolerance.
    const double pixels = double(BarPixelWidth() / 2 + 1) * Graph->TextUnit;
    const double tx = std::fabs(PixelsToWorldX(*Graph, pixels));
    const double ty = std::fabs(Graph->ScreenToY(0) - Graph->ScreenToY(pixels));
    // Points take their own x only when one lies near; other styles snap to
    // the nearest point, the last one to begin with.
    int32_t best = Style == ssPoints ? -1 : ItemCount() - 1;
    double bestDistance = best >= 0 ? std::fabs(Points.back()->X - x) : 0;
    for (int32_t i = ItemCount() - 1; i >= 0; --i) {
        const TGraphData &p = *Points[size_t(i)];
        const double d = std::fabs(p.X - x);
        if (d > tx)
            continue;
        if (Style == ssPoints && std::fabs(p.Y - y) <= ty)
            return p.X;
        // The search runs from the end and takes only a strictly smaller distance, so on ties the
        // later point wins. With no point within tx, a non-points series returns the last point's
        // x.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best < 0 ? x : Points[size_t(best)]->X;
}

double TSeries::CurveYAt(double x, double y)
{
    const bool log = OwnYLog();
    bool found = false;
    double result = MissingValue;
    double bestSquare = 0;
    for (const auto &point : Points) {
        const TGraphData &p = *point;
        if (x < std::min(p.PrevX, p.X) || x > std::max(p.PrevX, p.X))
            continue;
        double v;
        // Vertical segments and steps take the level their segment starts at.
        if (p.PrevX == p.X || Style == ssPiecewiseConstant) {
            v = p.PrevY;
        } else {
            const double t = (x - p.PrevX) / (p.X - p.PrevX);
            // On a logarithmic y axis the interpolation is linear in log10: from y 1 to 100 over x
            // 0 to 10, x = 5 gives 10^1 = 10.
            if (log)
                v = std::pow(10.0, Graph->SafeLog10(p.PrevY) + t * (Graph->SafeLog10(p.Y) - Graph->SafeLog10(p.PrevY)));
            else
                v = p.PrevY + t * (p.Y - p.PrevY);
        }
        const double square = (y - v) * (y - v);
        // x need not grow, so several segments may cover x; the value nearest the given y wins.
        if (!found || square < bestSquare) {
            found = true;
            bestSquare = square;
            result = v;
        }
    }
    if (found || Points.empty())
        return result;
    TRealRect w;
    Graph->GetRealWorld(w);
    // Off every segment, within 5% of the window's width from an edge, an end point's y stands in.
    // In a window 0 to 100, x = 97 gets the last point's y and x = 3 the first point's.
    const double margin = std::fabs(w.X2 - w.X1) * 0.05;
    if (std::fabs(std::max(w.X1, w.X2) - x) <= margin)
        return Points.back()->Y;
    if (std::fabs(x - std::min(w.X1, w.X2)) <= margin)
        return Points.front()->Y;
    return MissingValue;
}
