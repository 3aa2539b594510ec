// The chart editor over plots made on the Graphics page: a surface edited through both of its Properties commands,
// a fixed range whose labels still read X, a fixed bound the next surface lies beyond, and a polar curve deleted
// from the pop-up's editor.

#include "GraphicsPageFixture.h"

#include <QToolButton>

#include "graph/GraphTypes.h"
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
    // Plots the input over X and Y from -10 to 10 in 20 steps, or `steps`.
    void Plot(int kind, const QString &input, int steps = 20)
    {
        TypeInput(input);
        OpenGraphics(kind);
        for (const char *from : {"edFromX", "edFromY"})
            Type(from, QStringLiteral("-10"));
        for (const char *to : {"edToX", "edToY"})
            Type(to, QStringLiteral("10"));
        for (const char *name : {"edStepsX", "edStepsY"})
            Type(name, QString::number(steps));
        ClickOK();
    }

    QImage SurfacePicture() const { return fmSurfaceTee->Chart()->Image(QSize(640, 480)); }

    // The texts of the surface's first and last bottom labels.
    static QStringList BottomLabelEnds()
    {
        const TChart &chart = *fmSurfaceTee->Chart();
        const std::vector<double> labels = chart.AxisLabelValues(chart.BottomAxis);
        if (labels.empty())
            return {};
        return {chart.AxisLabelText(chart.BottomAxis, labels.front()),
                chart.AxisLabelText(chart.BottomAxis, labels.back())};
    }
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
    EXPECT_EQ(BottomLabelEnds(), (QStringList{"-5", "5"}));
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

// A range fixed in the last grid's columns and rows means nothing for the
// next grid: a new surface starts with its bottom and depth axes automatic.
// The left axis holds function values and keeps what was fixed.
TEST_F(ChartEditorPlots, ANewSurfaceStartsWithItsGridAxesAutomatic)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(3, QStringLiteral("X*Y"), 40);
    Ui::TfmSurfaceTee &w = *fmSurfaceTee->Controls();
    RunEditor([&w] { QTest::mouseClick(w.sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Page(pgAxes);
                  for (int axis : {0, 2, 1}) {
                      e.Choose(e.c.cbAxis, axis);
                      e.Click(e.c.chAutoMin);
                      e.Click(e.c.chAutoMax);
                      e.Type(e.c.edAxisMin, QStringLiteral("5"));
                      e.Type(e.c.edAxisMax, QStringLiteral("30"));
                  }
                  return e.Ok();
              });
    const TChart &chart = *fmSurfaceTee->Chart();
    ASSERT_FALSE(chart.BottomAxis.Automatic());
    ASSERT_FALSE(chart.DepthAxis.Automatic());

    Plot(3, QStringLiteral("X*Y"), 60);
    RunEditor([&w] { QTest::mouseClick(w.sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Page(pgAxes);
                  for (int axis : {0, 2}) {
                      e.Choose(e.c.cbAxis, axis);
                      EXPECT_TRUE(e.c.chAutoMin->isChecked()) << axis;
                      EXPECT_TRUE(e.c.chAutoMax->isChecked()) << axis;
                      EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("1")) << axis;
                      EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("61")) << axis;
                  }
                  e.Choose(e.c.cbAxis, 1);
                  EXPECT_FALSE(e.c.chAutoMin->isChecked());
                  EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("5"));
                  EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("30"));
                  return e.Cancel();
              });
    // The labels span the whole X range again.
    EXPECT_EQ(BottomLabelEnds(), (QStringList{"-10", "10"}));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// A minimum fixed in the editor above every value of the next surface would
// turn the left axis inside out (a flat sheet without labels): it becomes
// automatic, and the surface shows as on an automatic axis. A bound the
// values reach stays.
TEST_F(ChartEditorPlots, AFixedLeftBoundTheNewValuesLieBeyondGivesWay)
{
    MessageDlgScript boxes;
    StartShown();
    const QString below = QStringLiteral("sin(X)*cos(Y)-5");
    Plot(3, below, 40);
    const QImage automatic = SurfacePicture();
    const TChart &chart = *fmSurfaceTee->Chart();
    auto leftRange = [&chart] {
        double low = 0, high = 0;
        chart.AxisRange(chart.LeftAxis, low, high);
        return std::pair{low, high};
    };
    const auto [autoLow, autoHigh] = leftRange();
    ASSERT_LT(autoHigh, 0.5);
    // Values from -1 to 1, which a minimum of 0.5 cuts.

    Plot(3, QStringLiteral("X*Y/100"), 40);
    Ui::TfmSurfaceTee &w = *fmSurfaceTee->Controls();
    RunEditor([&w] { QTest::mouseClick(w.sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Page(pgAxes);
                  e.Choose(e.c.cbAxis, 1);
                  e.Click(e.c.chAutoMin);
                  e.Type(e.c.edAxisMin, QStringLiteral("0.5"));
                  return e.Ok();
              });
    ASSERT_FALSE(chart.LeftAxis.AutomaticMinimum);
    EXPECT_EQ(leftRange().first, 0.5);
    Plot(3, QStringLiteral("X*Y/100"), 40);
    EXPECT_FALSE(chart.LeftAxis.AutomaticMinimum) << "values that reach the bound keep it";
    EXPECT_EQ(leftRange().first, 0.5);

    Plot(3, below, 40);
    EXPECT_TRUE(chart.LeftAxis.AutomaticMinimum);
    EXPECT_EQ(leftRange(), std::pair(autoLow, autoHigh));
    const std::vector<double> labels = chart.AxisLabelValues(chart.LeftAxis);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_GE(labels.front(), autoLow);
    EXPECT_LE(labels.back(), autoHigh);
    EXPECT_EQ(SurfacePicture(), automatic);
    RunEditor([&w] { QTest::mouseClick(w.sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  e.Page(pgAxes);
                  e.Choose(e.c.cbAxis, 1);
                  EXPECT_TRUE(e.c.chAutoMin->isChecked());
                  EXPECT_FALSE(e.c.edAxisMin->isEnabled());
                  return e.Cancel();
              });
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// After "Delete" the next curve takes the first colour that no curve on the
// chart shows, not the colour of its place in the list.
TEST_F(ChartEditorPlots, ACurveAfterADeleteTakesTheFirstColourNotShown)
{
    MessageDlgScript boxes;
    StartShown();
    for (const char *radius : {"1", "2", "3"})
        Plot(4, QLatin1String(radius));
    TChart &chart = *PolarForm->Chart1();
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(chart.Series(2)->SeriesColor, clGreen);
    RunEditor([] { QTest::mouseClick(PolarForm->Controls()->sbProp, Qt::LeftButton); },
              [](Editor &e) {
                  EXPECT_EQ(e.c.edSeriesTitle->text(), QStringLiteral("f(1)"));
                  e.Click(e.c.btDeleteSeries);
                  return e.Ok();
              });
    Plot(4, QStringLiteral("4"));
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(chart.Series(2)->Title, QStringLiteral("f(4)"));
    const std::vector<TColor> colors = {chart.Series(0)->SeriesColor, chart.Series(1)->SeriesColor,
                                        chart.Series(2)->SeriesColor};
    EXPECT_EQ(colors, (std::vector<TColor>{clBlue, clGreen, clRed}));
    // The legend shows the three apart.
    const std::vector<TLegendItem> legend = chart.LegendItems();
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_NE(legend[0].Color, legend[1].Color);
    EXPECT_NE(legend[0].Color, legend[2].Color);
    EXPECT_NE(legend[1].Color, legend[2].Color);
    EXPECT_TRUE(boxes.asked().isEmpty());
}
