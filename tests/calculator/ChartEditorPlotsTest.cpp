// The chart editor over plots made on the Graphics page: a surface edited through both of its Properties commands,
// a fixed range whose labels still read X, and a polar curve deleted from the pop-up's editor.

#include "GraphicsPageFixture.h"

#include <QToolButton>

#include "platform/Color.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/SurfaceSeries.h"
#include "tests/plotwindows/ChartEditorDriver.h"
#include "ui_PolarTee.h"
#include "ui_SURFACETee.h"

class ChartEditorPlots : public GraphicsPageTest
{
protected:
    // Plots the input over X and Y from -10 to 10 in 20 steps.
    void Plot(int kind, const QString &input)
    {
        TypeInput(input);
        OpenGraphics(kind);
        for (const char *from : {"edFromX", "edFromY"})
            Type(from, QStringLiteral("-10"));
        for (const char *to : {"edToX", "edToY"})
            Type(to, QStringLiteral("10"));
        for (const char *steps : {"edStepsX", "edStepsY"})
            Type(steps, QStringLiteral("20"));
        ClickOK();
    }

    QImage SurfacePicture() const { return fmSurfaceTee->Chart()->Image(QSize(640, 480)); }
};

TEST_F(ChartEditorPlots, ASurfaceEditedOnEveryPageThenCancelledByteForByte)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(3, QStringLiteral("sin(X)*cos(Y)"));
    ASSERT_TRUE(fmSurfaceTee->isVisible());
    Ui::TfmSurfaceTee &w = *fmSurfaceTee->Controls();
    TChart &chart = *fmSurfaceTee->Chart();
    TSurfaceSeries &series = *fmSurfaceTee->Series1();
    const QImage plotted = SurfacePicture();

    // One setting per page, kept with OK.
    RunEditor([&w] { QTest::mouseClick(w.sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Click(e.c.rbColorPalette);
                  e.Page(pgChart);
                  e.Click(e.c.chLegendVisible);
                  e.Page(pg3D);
                  e.Type(e.c.edRotation, QStringLiteral("300"));
                  e.Page(pgAxes);
                  e.Type(e.c.edAxisTitle, QStringLiteral("X values"));
                  return e.Ok();
              });
    EXPECT_TRUE(series.UsePalette);
    EXPECT_TRUE(w.miColorPalette->isChecked());
    EXPECT_FALSE(chart.Legend.Visible);
    EXPECT_FALSE(w.miShowLegend->isChecked());
    EXPECT_FALSE(w.sbLegend->isChecked());
    EXPECT_EQ(chart.View.Rotation, 300);
    EXPECT_EQ(w.ScrollBar1->value(), 300);
    EXPECT_EQ(chart.BottomAxis.Title, QStringLiteral("X values"));
    const QImage edited = SurfacePicture();
    EXPECT_NE(edited, plotted);

    // Changes on every page through the View menu, then Cancel.
    RunEditor([&w] { w.miProperties->trigger(); },
              [](Editor &e) {
                  EXPECT_TRUE(e.c.rbColorPalette->isChecked());
                  e.Click(e.c.rbSingleColor);
                  e.Click(e.c.chWireFrame);
                  e.Page(pgChart);
                  e.Click(e.c.chLegendVisible);
                  e.Type(e.c.edLegendTop, QStringLiteral("50"));
                  e.Page(pg3D);
                  EXPECT_EQ(e.c.edRotation->text(), QStringLiteral("300"));
                  e.Type(e.c.edElevation, QStringLiteral("290"));
                  e.Page(pgAxes);
                  e.Click(e.c.chAxisGrid);
                  return e.Cancel();
              });
    EXPECT_EQ(SurfacePicture(), edited);
    EXPECT_TRUE(w.miColorPalette->isChecked());
    EXPECT_FALSE(w.miWireFrame->isChecked());
    EXPECT_FALSE(w.miShowLegend->isChecked());
    EXPECT_TRUE(w.miGrid->isChecked());
    EXPECT_EQ(w.ScrollBar2->value(), 340);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(ChartEditorPlots, AFixedBottomRangeStillReadsX)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(3, QStringLiteral("X+Y"));
    ASSERT_TRUE(fmSurfaceTee->isVisible());
    RunEditor([] { QTest::mouseClick(fmSurfaceTee->Controls()->sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Page(pgAxes);
                  // The bottom axis counts the grid's 21 columns.
                  EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("1"));
                  EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("21"));
                  EXPECT_FALSE(e.c.edAxisMin->isEnabled());
                  e.Click(e.c.chAutoMin);
                  e.Click(e.c.chAutoMax);
                  e.Type(e.c.edAxisMin, QStringLiteral("6"));
                  e.Type(e.c.edAxisMax, QStringLiteral("16"));
                  return e.Ok();
              });
    const TChart &chart = *fmSurfaceTee->Chart();
    EXPECT_FALSE(chart.BottomAxis.Automatic());
    const std::vector<double> labels = chart.AxisLabelValues(chart.BottomAxis);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), 6);
    EXPECT_EQ(labels.back(), 16);
    // Columns 6 and 16 stand for X = -5 and 5.
    EXPECT_EQ(chart.AxisLabelText(chart.BottomAxis, labels.front()), QStringLiteral("-5"));
    EXPECT_EQ(chart.AxisLabelText(chart.BottomAxis, labels.back()), QStringLiteral("5"));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(ChartEditorPlots, OneOfTwoPolarCurvesDeletedFromThePopUp)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(4, QStringLiteral("1"));
    Plot(4, QStringLiteral("2"));
    TChart &chart = *PolarForm->Chart1();
    ASSERT_EQ(chart.SeriesCount(), 2);
    const QString second = chart.Series(1)->Title;
    RunEditor([] { PolarForm->Controls()->pmProperties->trigger(); },
              [](Editor &e) {
                  EXPECT_EQ(e.c.lbSeries->count(), 2);
                  e.Click(e.c.btDeleteSeries);
                  return e.Ok();
              });
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0)->Title, second);
    ASSERT_EQ(chart.LegendItems().size(), 1u);
    EXPECT_EQ(chart.LegendItems()[0].Text, second);
    // The next plot adds to the one left.
    Plot(4, QStringLiteral("3"));
    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_TRUE(boxes.asked().isEmpty());
}
