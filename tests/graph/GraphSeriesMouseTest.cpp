// Tests of series under the mouse: hit tests per style, gestures with their shortcut bytes, point drags, cursors, the series popup.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphInfo.h"
#include "graph/GraphUndo.h"
#include "platform/Cursors.h"

#include <QAction>
#include <QMenu>

namespace {

class SeriesMouse : public RecordedGraph
{
protected:
    // The pixel of a world point: 100 pixels per unit, y up from 300.
    static QPoint px(double x, double y) { return QPoint(int(x * 100), int(300 - y * 100)); }

    int32_t hitAt(TSeries &s, QPoint p, TShiftState shift = {})
    {
        s.HitTest(shift, p.x(), p.y());
        return s.HitPoint;
    }

    void press(TSeries &s, QPoint p, TShiftState shift, TMouseButton button = mbLeft)
    {
        drawOnRecording();
        s.MouseDown(button, shift, p.x(), p.y());
        drawOnRecording();
    }

    // "caption" of each visible item of the series' popup.
    static QStringList popupItems(TSeries &s)
    {
        QStringList items;
        for (QAction *a : s.PopupMenu->actions())
            if (a->isVisible())
                items.append(a->text());
        return items;
    }
};

} // namespace

TEST_F(SeriesMouse, HitTestsByStyle)
{
    TSeries &line = *add(ssLine, {{0, 0}, {2, 2}, {2.1, 0}});
    EXPECT_EQ(hitAt(line, px(0.5, 0.5)), 0);  // nearer the segment's start
    EXPECT_EQ(hitAt(line, px(1.6, 1.6)), 1);
    // Beside a steep segment, within 5 pixels of it: the perpendicular rule.
    EXPECT_EQ(hitAt(line, QPoint(210, 250)), 2);
    EXPECT_EQ(hitAt(line, QPoint(206, 150)), 1); // nearer its start
    EXPECT_EQ(hitAt(line, QPoint(211, 200)), -1);
    EXPECT_EQ(hitAt(line, px(1, 0.5)), -1);
    EXPECT_EQ(line.GetHitDistance(), INT_MAX);

    TSeries &steps = *add(ssPiecewiseConstant, {{0, 1}, {1, 2}, {2, 0.5}});
    EXPECT_EQ(hitAt(steps, px(0.5, 1) + QPoint(0, 3)), 0); // a step belongs to the point that starts it
    EXPECT_EQ(hitAt(steps, px(1.5, 2) + QPoint(0, 4)), 1);
    EXPECT_EQ(hitAt(steps, px(1.5, 2) + QPoint(0, 5)), -1);

    TSeries &points = *add(ssPoints, {{1, 1}, {3, 2}});
    EXPECT_EQ(hitAt(points, px(3, 2) + QPoint(3, -3)), 1);
    EXPECT_TRUE(points.MarkerHit);
    EXPECT_EQ(hitAt(points, px(2, 1.5)), -1);

    TSeries &volume = *add(ssVolume, {{1, 2}, {3, -1}});
    EXPECT_EQ(hitAt(volume, px(1, 1) + QPoint(4, 0)), 0);
    EXPECT_EQ(hitAt(volume, px(3, -0.5)), 1);
    EXPECT_EQ(hitAt(volume, px(3, 0.5)), -1);

    TSeries &area = *add(ssArea, {{0, 1}, {2, 2}});
    EXPECT_EQ(hitAt(area, px(1, 0.5)), 1);

    // A hidden series, or one whose save flag is off, answers nothing.
    line.SetVisible(false);
    EXPECT_EQ(hitAt(line, px(1.6, 1.6)), -1);
    points.SaveFlag = false;
    EXPECT_EQ(hitAt(points, px(3, 2)), -1);
}

TEST_F(SeriesMouse, MarkerHitsFollowTheThreeDShift)
{
    TSeries &points = *add(ssPoints, {{1, 1}});
    graph.View3D = 1;
    graph.Depth3D = 20;
    // The last series lies in front; the one before it a slot further back.
    add(ssPoints, {{3, 2}});
    const int32_t o = points.DepthOffset();
    ASSERT_GT(o, 0);
    EXPECT_EQ(hitAt(points, px(1, 1) + QPoint(o, -o)), 0);
    EXPECT_EQ(hitAt(points, px(1, 1) + QPoint(o, o)), -1);
}

TEST_F(SeriesMouse, SelectingAndDeselectingAreRecorded)
{
    TSeries &s = *add(ssLine, {{0, 0}, {2, 2}});
    s.SeriesSelectable = true;
    graph.UndoEnabled = true;
    press(s, px(1, 1), {ssLeft});
    EXPECT_TRUE(s.Selected);
    EXPECT_EQ(graph.ActiveSeries, &s);
    press(s, px(1, 1), {ssLeft});
    EXPECT_FALSE(s.Selected);
    ASSERT_EQ(graph.Undo->Entries.size(), 4u);
    EXPECT_EQ(graph.Undo->Entries[1].Code, ucSelected);
    EXPECT_EQ(graph.Undo->Entries[3].Code, ucDeselected);

    // Points of a Points series are selected one by one.
    TSeries &p = *add(ssPoints, {{1, 1}, {3, 2}});
    p.PointsSelectable = true;
    const bool was = p.Points[1]->Marker->Selected;
    press(p, px(3, 2), {ssLeft});
    EXPECT_NE(p.Points[1]->Marker->Selected, was);
}

TEST_F(SeriesMouse, DeletingAndHidingPointsByShortcut)
{
    TSeries &s = *add(ssPoints, {{1, 1}, {2, 2}, {3, 1}});
    // Ctrl and the left button; without permission nothing happens.
    press(s, px(2, 2), {ssCtrl, ssLeft});
    EXPECT_EQ(s.ItemCount(), 3);
    s.PointsHideable = true;
    graph.UndoEnabled = true;
    press(s, px(2, 2), {ssCtrl, ssLeft});
    EXPECT_FALSE(s.Points[1]->Marker->Visible);
    ASSERT_EQ(graph.Undo->Entries.size(), 2u);
    EXPECT_EQ(graph.Undo->Entries[1].Code, ucMarkerHidden);
    EXPECT_EQ(graph.Undo->Entries[1].Object, s.Points[1].get());

    s.PointsDeletable = true;
    s.DeleteShortcut = 1; // Shift
    press(s, px(3, 1), {ssCtrl, ssLeft});
    EXPECT_EQ(s.ItemCount(), 3);
    press(s, px(3, 1), {ssShift, ssLeft});
    EXPECT_EQ(s.ItemCount(), 2);
    EXPECT_EQ(graph.ActiveSeries, &s);
}

TEST_F(SeriesMouse, DraggingAStep)
{
    TSeries &s = *add(ssPiecewiseConstant, {{0, 1}, {1, 2}, {2, 0.5}, {3, 0.5}});
    // A right press on the step of point 1, then Edit in its popup.
    press(s, px(1.5, 2), {ssRight}, mbRight);
    ASSERT_EQ(s.HitPoint, 1);
    QAction *edit = s.PopupMenu->findChild<QAction *>(QStringLiteral("miEdit"));
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    s.PopupMenu->hide();
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crSizeNS);
    // Moves while the button is held drag the level of point 1.
    drawOnRecording();
    s.HitTest({ssLeft}, px(1.5, 2.5).x(), px(1.5, 2.5).y());
    EXPECT_EQ(s.Points[1]->Y, 2.5);
    EXPECT_EQ(s.Points[2]->PrevY, 2.5);
    EXPECT_EQ(s.HitPoint, 1);
    s.MouseUp(mbLeft, {}, 0, 0);
    EXPECT_TRUE(s.Modified);
    EXPECT_FALSE(s.GetDragState() & 4);
    EXPECT_TRUE(s.GetDragState() & 16); // edit mode stays

    // The last point: the last drawn step moves, and the point's own
    // segment with it.
    drawOnRecording();
    s.HitPoint = 3;
    s.BeginEdit(edit);
    s.MovePoint(0, px(0, 1.5).y());
    s.MouseUp(mbLeft, {}, 0, 0);
    EXPECT_EQ(s.Points[2]->Y, 1.5);
    EXPECT_EQ(s.Points[3]->PrevY, 1.5);
    EXPECT_EQ(s.CurveYAt(2.5, 0), 1.5);
    EXPECT_EQ(hitAt(s, px(2.5, 1.5)), 2);
}

TEST_F(SeriesMouse, HoverCursors)
{
    TSeries &s = *add(ssLine, {{0, 0}, {2, 2}});
    const QPoint on = px(1, 1);
    struct Case
    {
        TShiftState Shift;
        bool InfoVisible;
        bool Deletable;
        int Cursor;
    };
    const Case cases[] = {
        {{}, true, false, 109},
        {{}, false, false, Cursors::crDefault}, // select shortcut 1, delete 4
        {{ssCtrl}, false, true, 103},
        {{ssShift}, false, false, 104},
        {{ssShift}, true, false, 109}, // info shortcut 0 is contained in every byte
    };
    for (const Case &c : cases) {
        graph.Info->Visible = c.InfoVisible;
        s.PointsDeletable = c.Deletable;
        Cursors::SetScreenCursor(Cursors::crDefault);
        s.HitTest(c.Shift, on.x(), on.y());
        EXPECT_EQ(Cursors::ScreenCursor(), c.Cursor);
    }
    graph.Info->Visible = false;
    s.SelectShortcut = 0;
    s.HitTest({}, on.x(), on.y());
    EXPECT_EQ(Cursors::ScreenCursor(), 104);
    s.SelectShortcut = 1;
    s.DeleteShortcut = 0;
    s.PointsDeletable = true;
    s.HitTest({}, on.x(), on.y());
    EXPECT_EQ(Cursors::ScreenCursor(), 103);
    s.HitTest({}, px(3, 0).x(), px(3, 0).y());
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
}

TEST_F(SeriesMouse, PopupItemsByFlagsAndStyle)
{
    TSeries &line = *add(ssLine, {{0, 0}, {2, 2}});
    EXPECT_EQ(popupItems(line), QStringList{"&Info"});
    TSeries &steps = *add(ssPiecewiseConstant, {{0, 1}, {2, 2}});
    EXPECT_EQ(popupItems(steps), (QStringList{"&Info", "&Edit"}));
    line.PointsDeletable = true;
    line.SeriesSelectable = true;
    line.InfoShortcut = 1;
    line.DeleteShortcut = 2; // no text of its own: the info item's stays
    line.CreatePopupMenu();
    EXPECT_EQ(popupItems(line),
              (QStringList{"&Select on/off", "&Info <Shift>", "&Delete <Shift>", "&Unvisible  <Ctrl>"}));
    line.InfoShortcut = 0;
    line.DeleteShortcut = 4;
    line.CreatePopupMenu();
    EXPECT_EQ(popupItems(line), (QStringList{"&Select on/off", "&Info", "&Delete <Ctrl>", "&Unvisible  <Ctrl>"}));

    // A right press on a point opens it; the hide item hides the series.
    press(line, px(1, 1), {ssRight}, mbRight);
    EXPECT_TRUE(line.PopupMenu->isVisible());
    line.PopupMenu->findChild<QAction *>(QStringLiteral("miUnvisible"))->trigger();
    EXPECT_FALSE(line.GetVisible());
    line.PopupMenu->hide();
    // Away from every point: no popup.
    press(steps, px(3.5, 0.2), {ssRight}, mbRight);
    EXPECT_FALSE(steps.PopupMenu->isVisible());
}

TEST_F(SeriesMouse, SnapAndCurveValues)
{
    TSeries &line = *add(ssLine, {{0, 0}, {2, 2}, {4, 0}});
    EXPECT_EQ(line.SnapX(1.3, 0), 1.3);
    EXPECT_EQ(line.CurveYAt(1, 0.9), 1);
    EXPECT_EQ(line.CurveYAt(2, 5), 2);
    TSeries &points = *add(ssPoints, {{1, 1}, {3, 2}});
    EXPECT_EQ(points.SnapX(3.001, 2), 3);
    EXPECT_EQ(points.SnapX(2, 0), 2); // no point near: x itself
    TSeries &empty = *add(ssPoints, {});
    EXPECT_EQ(empty.SnapX(2, 0), MissingValue);
    EXPECT_EQ(empty.CurveYAt(2, 0), MissingValue);
    // Beyond the points: the end points near the window's edges.
    TSeries &mid = *add(ssLine, {{1, 1}, {2, 2}});
    EXPECT_EQ(mid.CurveYAt(3.9, 0), 2);
    EXPECT_EQ(mid.CurveYAt(0.1, 0), 1);
    EXPECT_EQ(mid.CurveYAt(3, 0), MissingValue);
}

TEST_F(SeriesMouse, BarsAreHitWhereTheyAreDrawn)
{
    TSeries &bars = *add(ssBar, {{1, 2}, {2, 0.01}, {3, 1}});
    graph.BarStyle = bsClustered;
    // Three bars one unit apart, 0.7 wide: 0.65 .. 1.35 for the first.
    EXPECT_EQ(hitAt(bars, px(1.3, 1.5)), 0);
    EXPECT_EQ(hitAt(bars, px(1.45, 1)), -1);
    EXPECT_EQ(hitAt(bars, px(1, 2.2)), -1);
    // A bar flatter than 1% of the range is raised to it.
    EXPECT_EQ(hitAt(bars, px(2, 0.02)), 1);
    // Stacked on the bars of the series before it.
    graph.BarStyle = bsStacked;
    TSeries &upper = *add(ssBar, {{1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(hitAt(upper, px(1, 2.5)), 0);
    EXPECT_EQ(hitAt(upper, px(1, 1.5)), -1);
}
