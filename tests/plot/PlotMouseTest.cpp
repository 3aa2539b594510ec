// The mouse on a plot's image as a user moves and clicks it: the status read-out, popups, zooming, contour edits.
#include "PlotTestSupport.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphContours.h"
#include "graph/GraphInfo.h"
#include "graph/GraphMatrix.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <set>

namespace {

class PlotMouse : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        // A popup left open would take the next test's clicks.
        for (QMenu *menu : {Graph().PopupMenu.get()})
            if (menu)
                menu->hide();
        PlotFixture::TearDown();
    }

    TGraph &Graph() { return *Plot->Graph(); }
    QWidget *Image() { return Plot->Image(); }
    QString Panel(int i) { return Plot->StatusPanel(i)->text(); }
    QPoint Pixel(double x, double y) { return QPoint(Graph().XToScreen(x), Graph().YToScreen(y)); }

    TSeries *AddLine(std::initializer_list<std::pair<double, double>> points, uint8_t style = ssLine)
    {
        auto *series = new TSeries(&Graph(), clRed, style, QStringLiteral("S"));
        Graph().AddLayer(series);
        for (auto [x, y] : points)
            series->AddPoint(0, QString(), x, y);
        return series;
    }

    // The value a panel shows after its label.
    static double ValueOf(const QString &panel) { return panel.section(QLatin1Char('='), 1).toDouble(); }
};

} // namespace

TEST_F(PlotMouse, ReadOutInsideAndOutsideThePlotArea)
{
    AddLine({{0, 0}, {4, 3}});
    Plot->Redraw();
    const QPoint p = Pixel(2, 1.5);
    QTest::mouseMove(Image(), p);
    ASSERT_TRUE(Panel(0).startsWith(QStringLiteral("X=")));
    ASSERT_TRUE(Panel(1).startsWith(QStringLiteral("Y=")));
    // A digit more than the tick labels: within a pixel of the point.
    const double pixelX = std::abs(Graph().ScreenToX(1) - Graph().ScreenToX(0));
    const double pixelY = std::abs(Graph().ScreenToY(1) - Graph().ScreenToY(0));
    EXPECT_NEAR(ValueOf(Panel(0)), 2, pixelX);
    EXPECT_NEAR(ValueOf(Panel(1)), 1.5, pixelY);
    EXPECT_EQ(Plot->font().pointSize(), 8);

    Graph().XAxis->Name = QStringLiteral("Time");
    Graph().YAxis->Name = QStringLiteral("Pressure");
    QTest::mouseMove(Image(), p + QPoint(1, 0));
    EXPECT_TRUE(Panel(0).startsWith(QStringLiteral("Time=")));
    EXPECT_TRUE(Panel(1).startsWith(QStringLiteral("Pressure=")));
    QTest::mouseMove(Image(), QPoint(2, 2));
    EXPECT_EQ(Panel(0), QStringLiteral("Time=n/a"));
    // As wide as the text and two digits more.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    EXPECT_EQ(Plot->StatusPanel(0)->width(), QFontMetrics(arial).horizontalAdvance(QStringLiteral("99Time=n/a")));
    EXPECT_EQ(Panel(1), QStringLiteral("Pressure=n/a"));
}

// The read-out is that of the point the screen shows under the mouse, at
// any resolution of the screen: the series is found on the shown picture,
// in the screen's pixels, and the mouse put there in the widget's.
TEST_F(PlotMouse, TheReadOutIsThatOfThePointShownUnderTheMouse)
{
    AddLine({{0, 0}, {4, 3}});
    Plot->Redraw();
    const QImage shown = Image()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    ASSERT_EQ(ratio, Image()->devicePixelRatioF());
    // The middle of the series' red pixels in the column below x = 2.
    const int column = qRound(Pixel(2, 0).x() * ratio);
    int rows = 0, sum = 0;
    for (int y = 0; y < shown.height(); ++y)
        if (shown.pixel(column, y) == qRgb(255, 0, 0)) {
            ++rows;
            sum += y;
        }
    ASSERT_GT(rows, 0) << "no series in column " << column;
    QTest::mouseMove(Image(), QPointF(column / ratio, double(sum) / rows / ratio).toPoint());
    // Within two of the widget's pixels of the series: the line drawn, the
    // mouse at whole pixels.
    const double pixelX = std::abs(Graph().ScreenToX(1) - Graph().ScreenToX(0));
    const double pixelY = std::abs(Graph().ScreenToY(1) - Graph().ScreenToY(0));
    const double x = ValueOf(Panel(0)), y = ValueOf(Panel(1));
    EXPECT_NEAR(x, 2, 2 * pixelX);
    EXPECT_NEAR(y, 0.75 * x, 2 * pixelY);
}

TEST_F(PlotMouse, LogarithmicReadOut)
{
    AddLine({{1, 1}, {1000, 100}});
    Graph().XAxis->SetLogarithmic(true);
    Plot->Redraw();
    QTest::mouseMove(Image(), Pixel(100, 50));
    // 10 raised to the pixel's decade: near 100 within a pixel's factor.
    const double factor = std::pow(10.0, std::abs(Graph().ScreenToX(1) - Graph().ScreenToX(0)));
    const double x = ValueOf(Panel(0));
    EXPECT_GT(x, 100 / factor / 1.01);
    EXPECT_LT(x, 100 * factor * 1.01);
}

TEST_F(PlotMouse, ContourValueWithAMissingCorner)
{
    GraphMatrix::TVector x(3), y(3);
    GraphMatrix::TMatrix z(3, 3);
    for (int i = 1; i <= 3; ++i) {
        x.SetValue(i, i);
        y.SetValue(i, i);
        for (int j = 1; j <= 3; ++j)
            z.SetValue(i, j, i + j);
    }
    z.SetValue(3, 3, MissingValue);
    auto *contour = new TContour(&Graph(), x, y, z, 4, false, false);
    Plot->AddContour(contour);
    Plot->Redraw();
    QTest::mouseMove(Image(), Pixel(1.5, 1.5));
    EXPECT_TRUE(Panel(2).startsWith(QStringLiteral("Z=")));
    EXPECT_NEAR(ValueOf(Panel(2)), 3, 0.1);
    QTest::mouseMove(Image(), Pixel(2.5, 2.5));
    EXPECT_EQ(Panel(2), QStringLiteral("Z=n/a"));
    contour->Name = QStringLiteral("Height");
    QTest::mouseMove(Image(), Pixel(1.5, 1.6));
    EXPECT_TRUE(Panel(2).startsWith(QStringLiteral("Height=")));

    // Edit mode 1: a click adds a level through the clicked value.
    const size_t lines = contour->ContourLines.size();
    std::set<double> before;
    for (const ContourLine &line : contour->ContourLines)
        before.insert(line.Level);
    contour->EditMode = 1;
    QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(1.7, 1.2));
    EXPECT_GT(contour->ContourLines.size(), lines);
    std::set<double> after;
    for (const ContourLine &line : contour->ContourLines)
        after.insert(line.Level);
    EXPECT_GT(after.size(), before.size());
    // Edit mode 2: a click deletes the level of the labelled line nearest to it.
    contour->EditMode = 2;
    QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(1.7, 1.2));
    std::set<double> again;
    for (const ContourLine &line : contour->ContourLines)
        again.insert(line.Level);
    EXPECT_EQ(again.size(), after.size() - 1);
}

TEST_F(PlotMouse, RightClicksOpenTheRightPopup)
{
    TSeries *series = AddLine({{0, 0}, {4, 3}});
    Plot->SetPopupMenuItems({piCopyToClipboard, piZoomIn, piZoomOut, piProperties});
    Plot->Redraw();
    QMenu *graphMenu = Graph().PopupMenu.get();
    ASSERT_NE(graphMenu, nullptr);

    // Away from the series: the graph's menu.
    QTest::mouseClick(Image(), Qt::RightButton, {}, Pixel(3, 0.5));
    EXPECT_TRUE(graphMenu->isVisible());
    graphMenu->hide();

    // On the series: its own menu, not the graph's.
    QTest::mouseClick(Image(), Qt::RightButton, {}, Pixel(2, 1.5));
    EXPECT_FALSE(graphMenu->isVisible());
    EXPECT_TRUE(series->PopupMenu->isVisible());
    series->PopupMenu->hide();

    // No items: nothing opens.
    Graph().PopupMenuItems = {};
    Graph().BuildPopupMenu();
    QTest::mouseClick(Image(), Qt::RightButton, {}, Pixel(3, 0.5));
    EXPECT_TRUE(Graph().PopupMenu == nullptr || !Graph().PopupMenu->isVisible());
}

TEST_F(PlotMouse, ZoomByDragAndTheZoomItems)
{
    AddLine({{0, 0}, {10, 10}});
    Plot->SetPopupMenuItems({piZoomIn, piZoomOut});
    Plot->Redraw();
    const TRealRect before = Graph().World;
    Graph().PopupMenu->findChild<QAction *>(QStringLiteral("miZoomInGraph"))->trigger();
    EXPECT_TRUE(Graph().Zoom->Enabled);

    // A right press with zoom on is an ordinary press: the popup.
    QTest::mouseClick(Image(), Qt::RightButton, {}, Pixel(5, 2));
    EXPECT_TRUE(Graph().PopupMenu->isVisible());
    Graph().PopupMenu->hide();
    EXPECT_FALSE(Graph().Zoom->Dragging);

    const QPoint a = Pixel(2, 7), b = Pixel(6, 3);
    const double x1 = Graph().ScreenToX(a.x()), x2 = Graph().ScreenToX(b.x());
    QTest::mousePress(Image(), Qt::LeftButton, {}, a);
    EXPECT_TRUE(Graph().Zoom->Dragging);
    QTest::mouseMove(Image(), (a + b) / 2);
    QTest::mouseMove(Image(), b);
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, b);
    EXPECT_EQ(Graph().Zoom->Depth(), 1);
    EXPECT_EQ(Graph().World.X1, x1);
    EXPECT_EQ(Graph().World.X2, x2);

    Graph().PopupMenu->findChild<QAction *>(QStringLiteral("miZoomOutGraph"))->trigger();
    EXPECT_EQ(Graph().Zoom->Depth(), 0);
    EXPECT_EQ(Graph().World, before);
}

TEST_F(PlotMouse, APlainClickOnAPointPinsABubble)
{
    TSeries *series = AddLine({{1, 1}, {3, 2}}, ssPoints);
    Plot->Redraw();
    QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(3, 2));
    ASSERT_EQ(Graph().Info->Locations.size(), 1u);
    EXPECT_EQ(Graph().Info->Locations[0].Location->Series, series);
    // The bubble is painted; a click on it takes it away.
    const TRect r = Graph().Info->Locations[0].Location->BubbleRect;
    ASSERT_GT(r.Right, r.Left);
    QTest::mouseClick(Image(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_TRUE(Graph().Info->Locations.empty());
}

TEST_F(PlotMouse, AnyButtonPressedInTheLegendBoxDragsItEvenInZoomMode)
{
    TSeries *series = AddLine({{0, 0}, {4, 3}});
    auto *entry = new TLineLegend(&Graph());
    series->UpdateLegendEntry(entry);
    Graph().Legend->AddEntry(entry);
    Plot->Redraw();
    const TRect box = Graph().Legend->BoxRect;
    ASSERT_GT(box.Right, box.Left);
    const QPoint inBox((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    QTest::mouseMove(Image(), inBox);
    EXPECT_EQ(Cursors::ScreenCursor(), 101);
    Plot->ZoomIn();
    QTest::mousePress(Image(), Qt::RightButton, {}, inBox);
    EXPECT_NE(Graph().Legend->Dragging, 0);
    EXPECT_FALSE(Graph().Zoom->Dragging);
    QTest::mouseRelease(Image(), Qt::RightButton, {}, inBox + QPoint(-30, 0));
    EXPECT_EQ(Graph().Legend->Dragging, 0);
}

TEST_F(PlotMouse, TheGraphsItemsInThePlotsMenuOpenThere)
{
    QMenu own;
    own.addAction(QStringLiteral("&Own item"));
    Plot->SetPopupMenu(&own);
    Plot->SetPopupMenuItems({piCopyToClipboard, piZoomIn});
    Plot->SetPopupMenuItems({piCopyToClipboard, piZoomIn});
    ASSERT_TRUE(Graph().PopupMenu->actions().isEmpty());
    Plot->Redraw();
    const TRect r = Graph().PlotRect;
    QTest::mouseClick(Image(), Qt::RightButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_TRUE(own.isVisible());
    EXPECT_EQ(own.actions().size(), 4); // its item, the separator, the graph's two
    own.hide();
    Plot->SetPopupMenu(nullptr);
}

TEST_F(PlotMouse, EditingAStepFromThePopup)
{
    TSeries *steps = AddLine({{0, 1}, {1, 2}, {2, 1}, {3, 1}}, ssPiecewiseConstant);
    Plot->Redraw();
    QTest::mouseClick(Image(), Qt::RightButton, {}, Pixel(1.5, 2));
    ASSERT_TRUE(steps->PopupMenu->isVisible());
    QAction *edit = steps->PopupMenu->findChild<QAction *>(QStringLiteral("miEdit"));
    ASSERT_TRUE(edit && edit->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(steps->PopupMenu.get()));
    QTest::mouseClick(steps->PopupMenu.get(), Qt::LeftButton, {}, steps->PopupMenu->actionGeometry(edit).center());
    ASSERT_FALSE(steps->PopupMenu->isVisible());
    // The step follows the mouse until the click that drops it, and the
    // user sees it there while moving: the step at its new level, not at
    // its old one.
    QTest::mouseMove(Image(), Pixel(1.5, 1.5));
    const QImage shown = Image()->grab().toImage();
    auto redAcrossTheStep = [&shown, this](double y) {
        int red = 0;
        for (int x = Pixel(1.2, y).x(); x <= Pixel(1.8, y).x(); ++x)
            red += shown.pixel(x, Pixel(1.5, y).y()) == qRgb(255, 0, 0) ? 1 : 0;
        return red;
    };
    EXPECT_GT(redAcrossTheStep(1.5), 10);
    EXPECT_EQ(redAcrossTheStep(2), 0);
    QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(1.5, 1.5));
    const double pixelY = std::abs(Graph().ScreenToY(1) - Graph().ScreenToY(0));
    EXPECT_NEAR(steps->Points[1]->Y, 1.5, pixelY);
    EXPECT_EQ(steps->Points[2]->PrevY, steps->Points[1]->Y);
    EXPECT_TRUE(steps->Modified);
    // Still in edit mode: a press on a step drags it again.
    const QPoint on = Pixel(0.5, 1);
    QTest::mousePress(Image(), Qt::LeftButton, {}, on);
    QTest::mouseMove(Image(), Pixel(0.5, 1.3));
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, Pixel(0.5, 1.3));
    EXPECT_NEAR(steps->Points[0]->Y, 1.3, pixelY);
}
