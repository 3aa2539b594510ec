// Tests of the surface and polar tabulations: values, labels, complex mode, angle units, accumulation and failures.
#include "PlotWindowTestSupport.h"

#include "engine/Functions.h"
#include "graph/GraphTypes.h"
#include "engine/NlxMain.h"
#include "platform/Cursors.h"
#include "platform/MessageDlg.h"
#include "plotwindows/PlotPolar.h"
#include "plotwindows/PlotSurface.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plotwindows/chart/SurfaceSeries.h"
#include "tests/common/TestClock.h"

#include "ui_PolarTee.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each test gets a surface window and a polar window, and the engine state is reset before and
// after it, so variables, settings and error flags set in one test never reach the next.
class Tabulation : public ::testing::Test
{
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }

    // The step counts are intervals, so a grid has stepsX + 1 by stepsY + 1 points; for example,
    // 20 steps from -10 to 10 give 21 columns. The Y range defaults to 0 .. 1 in one step, which
    // lets polar tests pass only X, and the legend is the input text itself.
    static TPlotPageValues Page(const char *input, long double fromX, long double toX, int stepsX,
                                long double fromY = 0, long double toY = 1, int stepsY = 1)
    {
        TPlotPageValues page;
        page.Input = input;
        page.XName = QStringLiteral("X");
        page.Legend = QString::fromLatin1(input);
        page.FromX = fromX;
        page.ToX = toX;
        page.StepsX = stepsX;
        page.FromY = fromY;
        page.ToY = toY;
        page.StepsY = stepsY;
        return page;
    }
    // The index counts series in the order the polar tabulations added them, starting at 0.
    const TPolarSeries &Polar(int index) const
    {
        return *dynamic_cast<const TPolarSeries *>(polar.Chart1()->Series(index));
    }

    TfmSurfaceTee surface;
    TPolarForm polar;
};

} // namespace

// The picture is captured before plotting so the test can show that the tabulation redrew the
// chart. Axis positions are 1-based grid indices that the label handler maps back to values: for
// example, depth position 6 reads -5 + (6 - 1) * 1 = 0.
TEST_F(Tabulation, SurfaceFillsTheGridAndMapsItsLabelsBack)
{
    const QImage sample = surface.Chart()->Image(QSize(400, 300));
    TPlotPageValues page = Page("sin(X)*cos(Y)", -10, 10, 20, -5, 5, 10);
    std::vector<int> progress;
    page.Progress = [&progress](int p) { progress.push_back(p); };
    ASSERT_TRUE(PlotSurface(page, surface).Ok());
    EXPECT_TRUE(surface.isVisible());
    const TSurfaceSeries &s = *surface.Series1();
    ASSERT_EQ(s.Count(), 21 * 11);
    EXPECT_EQ(s.NumXValues(), 21);
    EXPECT_EQ(s.NumZValues(), 11);
    EXPECT_FALSE(s.PenVisible);
    EXPECT_EQ(s.PaletteSteps, 10);
    // Column 3 (X = -8), row 2 (Y = -4).
    const TSurfacePoint &p = s.Point(2 * 11 + 1);
    // Points are stored column by column, with 11 Z rows in each X column. Index 2 * 11 + 1 = 23
    // is therefore at X position 3, where X = -10 + 2 = -8, and Z position 2, where Y = -5 + 1 =
    // -4.
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Z, 2);
    EXPECT_NEAR(p.Y, std::sin(-8.0) * std::cos(-4.0), 1e-12);
    TChart &chart = *surface.Chart();
    EXPECT_EQ(chart.AxisLabelText(chart.BottomAxis, 1), QStringLiteral("-10"));
    EXPECT_EQ(chart.AxisLabelText(chart.BottomAxis, 21), QStringLiteral("10"));
    EXPECT_EQ(chart.AxisLabelText(chart.DepthAxis, 11), QStringLiteral("5"));
    EXPECT_EQ(chart.AxisLabelText(chart.DepthAxis, 6), QStringLiteral("0"));
    EXPECT_EQ(chart.AxisLabelText(chart.LeftAxis, 0.5), QStringLiteral("0.5"));
    // With no series the handler leaves the text alone, and the placeholder shows that nothing
    // overwrote it.
    QString text = QStringLiteral("n/a");
    surface.ChartGetAxisLabel(chart.BottomAxis, nullptr, text, 0);
    EXPECT_EQ(text, QStringLiteral("n/a"));
    const auto bottom = chart.AxisLabelValues(chart.BottomAxis, 300);
    EXPECT_EQ(bottom.front(), 1);
    EXPECT_EQ(bottom.back(), 21);
    EXPECT_EQ(chart.Title.Text, QStringList{QStringLiteral("sin(X)*cos(Y)")});
    EXPECT_EQ(chart.BottomAxis.Title, QStringLiteral("X"));
    EXPECT_NE(chart.Image(QSize(400, 300)), sample);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
    // The X and Y variables, at indices 1 and 2, are left at the last grid point.
    EXPECT_EQ(EngineState.PredefinedVariables[1].Value, 10);
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, 5);
}

// The time a grid of 41 x 25 points has taken, one millisecond a point: the
// points go X = 0..40, each with Y = 0..24.
static int64_t GridPointClock()
{
    // The test clock reads the current X and Y, so time advances as the grid is walked. For
    // example, the point X = 2, Y = 3 comes at (2 * 25 + 3) = 53 ms, and the last point, (40, 24),
    // comes at 1024 ms.
    const auto &variables = EngineState.PredefinedVariables;
    return int64_t(variables[1].Value * 25 + variables[2].Value) * TestClock::Millisecond;
}

TEST_F(Tabulation, TheProgressBarIsToldAtMostEveryFiftyMillisecondsAndEndsAtItsLastState)
{
    // X and Y start at 0 so the clock reads zero before the first point is evaluated.
    EngineState.PredefinedVariables[1].Value = 0;
    EngineState.PredefinedVariables[2].Value = 0;
    std::vector<int> progress;
    TPlotPageValues page = Page("X+Y", 0, 40, 40, 0, 24, 24);
    page.Progress = [&progress](int p) { progress.push_back(p); };
    {
        TestClock clock(GridPointClock);
        ASSERT_TRUE(PlotSurface(page, surface).Ok());
    }
    // 1025 points in 1025 ms: a percentage about every 50 ms, not one per
    // change (101), then the last point's 100 and the reset to 0.
    ASSERT_GE(progress.size(), 3u);
    // At most one report per 50 ms gives 1025 / 50 = 20 reports, plus one spare, the final 100 and
    // the reset. The sortedness check stops before that reset, which is the last entry.
    EXPECT_LE(progress.size(), 1025u / 50 + 3);
    EXPECT_GE(progress.size(), 15u);
    EXPECT_EQ(progress.end()[-2], 100);
    EXPECT_EQ(progress.back(), 0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end() - 1));

    // Done within the interval: the bar is left alone but for its reset.
    progress.clear();
    {
        // A clock built without a function never advances, so no interval elapses and only the
        // reset is reported.
        TestClock standing;
        ASSERT_TRUE(PlotSurface(page, surface).Ok());
    }
    EXPECT_EQ(progress, std::vector<int>{0});

    // The polar tabulation has no progress step, however long it takes.
    progress.clear();
    // Here X runs to 1000, so the clock reaches 25 seconds, yet the polar tabulation still sends
    // only the reset.
    page = Page("1", 0, 1000, 1000);
    page.Progress = [&progress](int p) { progress.push_back(p); };
    {
        TestClock clock(GridPointClock);
        ASSERT_TRUE(PlotPolar(page, polar).Ok());
    }
    EXPECT_EQ(progress, std::vector<int>{0});
}

// The title wraps the legend in modulus bars. Index 3 * 5 + 4 = 19 is the point X = 3, Y = 4,
// where |3 + 4i| = 5, and index 0 is the origin, where the modulus is 0.
TEST_F(Tabulation, ComplexSurfaceTakesTheModulusAtEveryPoint)
{
    // Blanks in the text: every point is evaluated from the same blank-free text.
    TPlotPageValues page = Page("comp( X , Y )", 0, 3, 3, 0, 4, 4);
    page.ComplexMode = true;
    page.Legend = QStringLiteral("z");
    ASSERT_TRUE(PlotSurface(page, surface).Ok());
    EXPECT_EQ(surface.Chart()->Title.Text, QStringList{QStringLiteral("|z|")});
    const TSurfaceSeries &s = *surface.Series1();
    ASSERT_EQ(s.Count(), 4 * 5);
    EXPECT_NEAR(s.Point(3 * 5 + 4).Y, 5, 1e-15); // X = 3, Y = 4
    EXPECT_NEAR(s.Point(0).Y, 0, 1e-15);
}

// In 1/(X-1) over 0 .. 2 in two steps, the second point, X = 1 with Y = 0, fails. The window keeps
// its earlier 225 points and ends hidden although it was shown. The quadrature precision set to 7
// must come back as 9 even though the tabulation failed.
TEST_F(Tabulation, SurfaceFailureLeavesThePreviousSurface)
{
    EngineState.CalcSettings.QuadraturePrecision = 7;
    surface.show();
    const TPlotOutcome outcome = PlotSurface(Page("1/(X-1)", 0, 2, 2, 0, 1, 1), surface);
    EXPECT_EQ(outcome.Result, TPlotResult::Failed);
    EXPECT_EQ(outcome.ErrorCode, EngineState.CalcErrorState.ErrorCode);
    EXPECT_NE(outcome.ErrorCode, 0);
    EXPECT_TRUE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(surface.Series1()->Count(), 225);
    EXPECT_FALSE(surface.isVisible());
    EXPECT_EQ(EngineState.CalcSettings.QuadraturePrecision, 9);
    // Stopped at the failing point.
    EXPECT_EQ(EngineState.PredefinedVariables[1].Value, 1);
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, 0);
}

// The dialog script answers every box with OK and records its text. 999 steps each way make 1000 x
// 1000 points and pass without a message, while one more X step, giving 1001 x 1000, is refused
// with an error box. After the refusal the window stays shown and keeps its million points.
TEST_F(Tabulation, SurfaceGridTooLargeIsRefusedBeforeAnythingChanges)
{
    surface.show();
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    const TPlotOutcome outcome = PlotSurface(Page("X", 0, 1, 999, 0, 1, 999), surface); // 1000 x 1000 fits
    EXPECT_TRUE(outcome.Ok());
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(PlotSurface(Page("X", 0, 1, 1000, 0, 1, 999), surface).Result, TPlotResult::Refused);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("The grid of 1001 x 1000 points is too large")});
    EXPECT_EQ(boxes.asked()[0].type, mtError);
    EXPECT_TRUE(surface.isVisible());
    EXPECT_EQ(surface.Series1()->Count(), 1000 * 1000);
}

// The first plot takes the window to 3D and the second back to 2D, and the scroll bars in Panel2
// are disabled in 2D. Series colours follow their order, red then blue. Four steps over one turn
// give 5 points at 0, 90, 180, 270 and 360 degrees. The 1e-4 tolerance allows for 6.283185 falling
// short of a full turn in radians.
TEST_F(Tabulation, PolarSeriesAccumulateAndTheViewFlips)
{
    EngineState.CalcSettings.AngleUnit = 0; // radians
    QSignalSpy shown(&polar, &TPolarForm::plotShown);
    TPlotPageValues page = Page("1", 0, 6.283185, 4);
    page.Legend = QStringLiteral("one");
    ASSERT_TRUE(PlotPolar(page, polar).Ok());
    EXPECT_TRUE(polar.isVisible());
    EXPECT_EQ(shown.count(), 1);
    TChart &chart = *polar.Chart1();
    EXPECT_TRUE(chart.View.View3D);
    EXPECT_TRUE(polar.Controls()->miView3D->isChecked());
    EXPECT_EQ(chart.View.Elevation, polar.Controls()->scbElev->value());
    EXPECT_FALSE(chart.LeftAxis.AutomaticMinimum);
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_TRUE(chart.LeftAxis.AutomaticMaximum);
    ASSERT_EQ(chart.SeriesCount(), 1);
    const TPolarSeries &first = Polar(0);
    EXPECT_EQ(first.Title, QStringLiteral("one"));
    EXPECT_EQ(first.SeriesColor, clRed);
    EXPECT_FALSE(first.PointerVisible);
    EXPECT_TRUE(first.CircleLabels);
    ASSERT_EQ(first.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(first.Point(i).Angle, 90.0 * i, 1e-4) << i;

    // Degrees give the same angles for the same turn.
    EngineState.CalcSettings.AngleUnit = 1;
    page = Page("- 2", 0, 360, 4); // blanks are left out at every point
    page.Title = QStringLiteral("Two plots");
    ASSERT_TRUE(PlotPolar(page, polar).Ok());
    EXPECT_FALSE(chart.View.View3D);
    EXPECT_FALSE(polar.Controls()->pmView3D->isChecked());
    for (QScrollBar *bar : polar.Controls()->Panel2->findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isEnabled());
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(Polar(1).SeriesColor, clBlue);
    EXPECT_EQ(chart.Title.Text, QStringList{QStringLiteral("Two plots")});
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Polar(1).Point(i).Angle, 90.0 * i, 1e-12) << i;
        EXPECT_EQ(Polar(1).Point(i).Radius, -2);
    }
}

TEST_F(Tabulation, PolarCircleOnTheImage)
{
    EngineState.CalcSettings.AngleUnit = 1;
    ASSERT_TRUE(PlotPolar(Page("1", 0, 360, 360), polar).Ok());
    // Each plot flips the view, so the second plot lands in 2D.
    ASSERT_TRUE(PlotPolar(Page("1", 0, 360, 360), polar).Ok()); // back to 2D
    TChart &chart = *polar.Chart1();
    chart.Legend.Visible = false;
    chart.resize(400, 400);
    const QImage image = chart.Image();
    // The circle's centre and radius from where its colour crosses the middle lines.
    auto find = [&](QPoint from, QPoint step) {
        for (QPoint p = from; image.rect().contains(p); p += step)
            if (PixelColor(image, p) == clBlue)
                return p;
        return QPoint(-1, -1);
    };
    // The top and bottom of the circle are found by scanning the middle band of columns, 150 ..
    // 250, for the second series' blue.
    int top = -1, bottom = -1;
    for (int y = 0; y < 400 && top < 0; ++y)
        for (int x = 150; x < 250 && top < 0; ++x)
            if (PixelColor(image, {x, y}) == clBlue)
                top = y;
    for (int y = 399; y >= 0 && bottom < 0; --y)
        for (int x = 150; x < 250 && bottom < 0; ++x)
            if (PixelColor(image, {x, y}) == clBlue)
                bottom = y;
    ASSERT_GE(top, 0);
    const int cy = (top + bottom) / 2;
    const QPoint left = find({0, cy}, {1, 0});
    const QPoint right = find({399, cy}, {-1, 0});
    ASSERT_GE(left.x(), 0);
    const int cx = (left.x() + right.x()) / 2;
    // The radius comes from the horizontal crossings, and the vertical half-extent must agree with
    // it within 2 pixels. Each check then looks for blue in a 5 x 5 patch around the expected
    // point.
    const double r = (right.x() - left.x()) / 2.0;
    EXPECT_NEAR((bottom - top) / 2.0, r, 2);
    for (int a : {0, 90, 180, 270}) {
        const QPoint p(cx + int(std::lround(r * std::cos(a * std::numbers::pi / 180))),
                       cy - int(std::lround(r * std::sin(a * std::numbers::pi / 180))));
        bool near = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                near = near || PixelColor(image, p + QPoint(dx, dy)) == clBlue;
        EXPECT_TRUE(near) << a;
    }
}

TEST_F(Tabulation, PolarPointsDoNotInheritTheProceduresMemory)
{
    EngineState.CalcSettings.AngleUnit = 1;
    // A dip too narrow for the first scan: a repeated search would find it.
    const char *text = "2+min(0,1,-exp(-((X-0.3131)*1000)^2))";
    // The dip is at X = 0.3131, about 0.001 wide.
    ASSERT_TRUE(PlotPolar(Page(text, 0, 360, 360), polar).Ok());
    const TPolarSeries &s = Polar(0);
    ASSERT_EQ(s.Count(), 361);
    // Each point alone, with a fresh memory: the procedure scans its own
    // variable, so the same value at every angle.
    ClearRememberedExpression();
    EngineState.CalcErrorState.ErrorFlag = false;
    // Every radius must equal bit for bit this one evaluation made from a cleared memory. A point
    // that reused what the previous point left behind would give a different value.
    const double alone = double(EvaluateExpression(std::string(text)));
    for (int i = 0; i < s.Count(); ++i)
        ASSERT_EQ(s.Point(i).Radius, alone) << i; // the same computation, bit for bit
}

TEST_F(Tabulation, PolarFailureAddsNothing)
{
    EngineState.CalcSettings.AngleUnit = 1;
    ASSERT_TRUE(PlotPolar(Page("1", 0, 360, 4), polar).Ok());
    polar.hide();
    // The second point, X = 90, divides by zero. The polar window keeps only its first series,
    // stays in the 3D view the first plot set, stays hidden, and leaves X at the failing value.
    const TPlotOutcome outcome = PlotPolar(Page("1/(X-90)", 0, 360, 4), polar);
    EXPECT_EQ(outcome.Result, TPlotResult::Failed);
    EXPECT_TRUE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(polar.Chart1()->SeriesCount(), 1);
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
    EXPECT_TRUE(polar.Chart1()->View.View3D); // not flipped back
    EXPECT_FALSE(polar.isVisible());
    EXPECT_EQ(EngineState.PredefinedVariables[1].Value, 90);
}
