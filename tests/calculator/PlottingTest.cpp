// The Graphics page's OK driven as a user does: the plots in their windows,
// the checks and their messages, and the failures.

#include "GraphicsPageFixture.h"
#include "ImageCheck.h"
#include "TypeText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "engine/CompMain.h"
#include "platform/BusyState.h"
#include "platform/Color.h"
#include "platform/CommonDialogScript.h"
#include "platform/PumpMessages.h"
#include "platform/RunModal.h"
#include "platform/Text.h"
#include "platform/WindowFont.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/PlotTabulation.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plot/GraphImport.h"
#include "plot/PrintDlg.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"
#include "ui_GraphImport.h"
#include "ui_PrintDlg.h"
#include "ui_ContourPlot.h"
#include "ui_Plot2D.h"
#include "tests/common/TestClock.h"

namespace {

// Written out in full so that sample points such as pi/2 and 3*pi/2 fall on the same angles as the
// 6.283185 range typed into the page.
constexpr double Pi = 3.14159265358979323846;

} // namespace

// Adds helpers on top of the Graphics page fixture: direct access to the graphs behind the 2D and
// contour windows, the texts of the message boxes a script answered, and lookup of the
// calculator's popup menu entries that a plot enables.
class PlottingTest : public GraphicsPageTest
{
protected:
    // Both accessors return the graph behind a window's chart by reference, so assertions can read
    // its layers, legend and screen mapping directly.
    TGraph &Graph2D() const { return *fmPlot2D->Chart->Graph(); }
    TGraph &GraphContour() const { return *fmContourPlot->Chart->Graph(); }

    // Collects the texts in the order the boxes were asked. The list is empty when no box
    // appeared. Tests compare it to an exact list, or join it with '|' so a failing expectation
    // prints every message that showed.
    QStringList BoxTexts(const MessageDlgScript &boxes) const
    {
        QStringList texts;
        for (const auto &asked : boxes.asked())
            texts << asked.text;
        return texts;
    }

    // sin(X) in radians from 0 to 2 pi through the Graphics page's OK.
    void PlotSine(const QString &steps = QString())
    {
        // The range 0 to 6.283185 is one period of sin only in radians, so the angle group must be
        // set before OK.
        Group("frgAngle")->setItemIndex(0); // radians
        TypeInput(QStringLiteral("sin(X)"));
        // Kind 0 is f(x) and plots into the 2D window. The other tests use 1 for contour, 2 for
        // shade, 3 for surface and 4 for polar.
        OpenGraphics(0);
        Type("edFromX", QStringLiteral("0"));
        Type("edToX", QStringLiteral("6.283185"));
        // With no steps given, the page keeps the count it already shows, for callers that do not
        // check point counts.
        if (!steps.isEmpty())
            Type("edStepsX", steps);
        ClickOK();
    }

    // Looks an action up by object name in the calculator's popup menu, so a test can check which
    // plot entries the last plot enabled.
    QAction *PopupItem(const char *name) const
    {
        return Calc->PopupMenu1()->findChild<QAction *>(QLatin1String(name));
    }
};

TEST_F(PlottingTest, SineInThe2DWindowThenCirclesInTheContourWindow)
{
    MessageDlgScript boxes;
    StartShown();
    // 200 steps over [0, 6.283185] include both ends, which gives the 201 points checked below.
    PlotSine(QStringLiteral("200"));
    // The joined box texts are streamed into the failure output, so an unexpected message is shown
    // rather than just a count.
    EXPECT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(fmPlot2D->isVisible());
    EXPECT_EQ(fmPlot2D->windowTitle(), QStringLiteral("2D - Plot"));
    EXPECT_TRUE(Find<QWidget>("sbShow")->isEnabled());
    EXPECT_TRUE(PopupItem("miPlotfx")->isEnabled());
    EXPECT_FALSE(PopupItem("miPlotfxy")->isEnabled());
    EXPECT_EQ(History()->itemText(0), QStringLiteral("sin(X)"));
    // The progress bar is back at 0 once the plot has finished.
    EXPECT_EQ(Find<QProgressBar>("Gauge")->value(), 0);

    ASSERT_EQ(Graph2D().LayerCount(), 1);
    // The single layer must be a TSeries. Otherwise dynamic_cast yields null and the assertion
    // below stops the test.
    auto *series = dynamic_cast<TSeries *>(Graph2D().GetLayer(0));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->Name, QStringLiteral("f(sin(X))"));
    EXPECT_EQ(series->Points.size(), 201u);
    EXPECT_EQ(series->MarkerStep, 10);
    EXPECT_EQ(series->GetColor(), clRed);
    ASSERT_EQ(Graph2D().Legend->Entries.size(), 1u);
    EXPECT_EQ(Graph2D().Legend->Entries[0]->Text, QStringLiteral("f(sin(X))"));
    // X is left one step past the range.
    EXPECT_NEAR(double(EngineState.PredefinedVariables[1].Value), 6.283185 * 201 / 200, 1e-12);

    // Lets the chart paint before its image is grabbed. Otherwise the pixels checked below could
    // predate the plot.
    QApplication::processEvents();
    const QImage grab = fmPlot2D->Chart->Image()->grab().toImage();
    // The curve must pass through red pixels at 0, at the peak (pi/2 gives 1) and at the trough
    // (3*pi/2 gives -1), each mapped through the graph's own screen conversion and checked with
    // tolerance 1.
    for (double x : {0.0, Pi / 2, 3 * Pi / 2})
        EXPECT_TRUE(ColorNear(grab, Graph2D().XToScreen(x), Graph2D().YToScreen(std::sin(x)), clRed, 1)) << x;

    // The second plot, kind 1 (contour), runs in the same session, so the history now holds both
    // functions, the newest at index 0.
    TypeInput(QStringLiteral("X^2+Y^2"));
    OpenGraphics(1);
    Type("edFromX", QStringLiteral("-10"));
    Type("edToX", QStringLiteral("10"));
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(fmContourPlot->isVisible());
    EXPECT_EQ(fmContourPlot->windowTitle(), QStringLiteral("Contour Plot f(x,y)"));
    EXPECT_TRUE(PopupItem("miPlotfxy")->isEnabled());
    EXPECT_EQ(History()->itemText(0), QStringLiteral("X^2+Y^2"));
    EXPECT_EQ(History()->itemText(1), QStringLiteral("sin(X)"));
    ASSERT_EQ(GraphContour().Legend->Entries.size(), 1u);
    EXPECT_EQ(GraphContour().Legend->Entries[0]->Text, QStringLiteral("X^2+Y^2"));
    TContour *contour = fmContourPlot->CurrentContour;
    ASSERT_NE(contour, nullptr);
    // The colour legend must belong to the contour just built, not to an earlier one.
    EXPECT_EQ(GraphContour().ColorLegends[0]->Layer, contour);
    EXPECT_FALSE(fmContourPlot->ShadeMode);
    // The grid: 41 x 41 points from -10 to 10, exact in binary at these steps.
    EXPECT_EQ(Calc->PlotGrid().X->Count(), 41);
    // Grid indices start at 1. With step 0.5, index 1 is -10, so Z(1,1) = 100 + 100 = 200. Index
    // 21 is -10 + 20 * 0.5 = 0, so Z(21,21) is the centre, 0.
    EXPECT_EQ(Calc->PlotGrid().Z->GetValue(1, 1), 200.0);
    EXPECT_EQ(Calc->PlotGrid().Z->GetValue(21, 21), 0.0);

    QApplication::processEvents();
    const QImage rings = fmContourPlot->Chart->Image()->grab().toImage();
    // A level well inside the plotted square: its ring is whole but for a label gap.
    double level = 0;
    // Keeps the last level between 20 and 90. Its ring has radius sqrt(level), about 4.5 to 9.5,
    // so it lies wholly inside the square of half-width 10.
    for (const ContourLine &line : contour->ContourLines)
        if (line.Level > 20 && line.Level < 90)
            level = line.Level;
    ASSERT_GT(level, 0);
    const TColor color = contour->PaletteColor(contour->LevelIndex(level));
    int hits = 0;
    // Eight points 45 degrees apart, offset by 0.3 rad to stay off the axes. A label gap can break
    // the ring, so only 4 of the 8 must match the level's palette colour within tolerance 2.
    for (int a = 0; a < 8; ++a) {
        const double t = a * Pi / 4 + 0.3;
        const double r = std::sqrt(level);
        hits += ColorNear(rings, GraphContour().XToScreen(r * std::cos(t)), GraphContour().YToScreen(r * std::sin(t)),
                          color, 2);
    }
    EXPECT_GE(hits, 4);
}

// Where the windows' font is missing, Qt draws them in the machine's
// sans-serif font instead: the program starts and plots all the same, and the
// status bar grows for the taller text. The CTest entry
// tests_calculator_without_the_window_font runs this with fonts that lack it.
TEST_F(PlottingTest, WithoutTheWindowsFontTheProgramStillStartsAndPlots)
{
    const QFont font = WindowFont::Font();
    // QFontInfo reports the family actually used. When it equals the requested one, the font is
    // installed and there is nothing to test.
    if (QFontInfo(font).family() == font.family())
        GTEST_SKIP() << "the windows' font is installed";
    MessageDlgScript boxes;
    StartShown();
    PlotSine(QStringLiteral("200"));
    EXPECT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(fmPlot2D->isVisible());
    ASSERT_EQ(Graph2D().LayerCount(), 1);
    QApplication::processEvents();
    const QImage grab = fmPlot2D->Chart->Image()->grab().toImage();
    for (double x : {Pi / 2, 3 * Pi / 2})
        EXPECT_TRUE(ColorNear(grab, Graph2D().XToScreen(x), Graph2D().YToScreen(std::sin(x)), clRed, 1)) << x;
    const QLabel *panel = fmPlot2D->Chart->StatusPanel(0);
    // The status panel must be at least one line of the substitute font tall, so its text is not
    // clipped.
    EXPECT_GE(panel->height(), panel->fontMetrics().height());
}

TEST_F(PlottingTest, OkChecksTheFieldsInOrder)
{
    // One OK attempt. kind is the plot kind selected just before OK. message is the expected box
    // texts joined by '|', or empty when OK refuses silently.
    struct Case
    {
        int kind;
        int typedAt; // the kind chosen while typing: its fields are enabled
        const char *edit;
        const char *text;
        const char *message;
        bool refused; // the field itself is refused: it takes the focus
    };
    // The cases follow the order in which OK checks the fields. Each case spoils only one field,
    // so its message is the only one expected.
    const Case cases[] = {
        {0, 0, "edStepsX", "1", "Number of Steps must be in the range [2..16000]", true},
        {0, 0, "edFromX", "-200000", "Minimum X-coordinate must be in the range [-115425.2 ... 115425.2]", true},
        // An empty field is refused without a word.
        {0, 0, "edFromX", "", "", true},
        {0, 0, "edToX", "200000", "Maximum X-coordinate must be in the range [-115425.2 ... 115425.2]", true},
        {0, 0, "edExaggerate", "-1", "Vertical exaggerate must be in the range [0.0 ... 1.0E+30]", true},
        {0, 0, "edToX", "-10", "Maximum X-coordinate must be more than minimum one", false},
        // The Y range is checked for f(x) too, though its group is disabled.
        {0, 1, "edToY", "-10", "Maximum Y-coordinate must be more than minimum one", false},
        {1, 1, "edStepsY", "1", "Number of Steps must be in the range [2..16000]", true},
        {1, 1, "edNumCont", "0", " Number of Cntours must be in the range [1..1000]", true},
        {2, 2, "edFromY", "200000", "Minimum Y-coordinate must be in the range [-115425.2 ... 115425.2]", true},
        // Hidden fields: the contour count of a shading, an empty exaggeration.
        {2, 1, "edNumCont", "0", " Number of Cntours must be in the range [1..1000]", false},
    };
    // Each case starts a fresh session and ends with Windows.reset(), so fields typed in one case
    // cannot leak into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.message);
        MessageDlgScript boxes;
        // Every box is dismissed with OK, so ClickOK returns and the messages can be read
        // afterwards.
        boxes.answerAlways(mrOk);
        Start();
        Calc->show();
        Calc->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Calc));
        TypeInput(QStringLiteral("X"));
        // A kind sets the step counts when chosen, not the other fields.
        OpenGraphics(c.typedAt);
        Type(c.edit, QString::fromLatin1(c.text));
        // The kind is switched after typing. Per the comment above, this keeps the typed text and
        // only resets the step counts.
        Group("rgPlot")->setItemIndex(c.kind);
        ClickOK();
        EXPECT_EQ(BoxTexts(boxes).join(QLatin1Char('|')).toStdString(), c.message);
        // The refused field has the focus, its text selected to be typed over.
        auto *edit = Find<QLineEdit>(c.edit);
        if (c.refused) {
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        // A refused OK shows no plot window and leaves the calculator's tabs enabled.
        EXPECT_FALSE(fmPlot2D->isVisible());
        EXPECT_FALSE(fmContourPlot->isVisible());
        EXPECT_TRUE(Find<QWidget>("pcCalc")->isEnabled());
        Windows.reset();
    }
}

TEST_F(PlottingTest, ASuccessfulPlotWipesAnOlderErrorFromTheResultLineButKeepsAResult)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    Enter(QStringLiteral("1/"));
    // "1/" leaves an error in the result line, drawn in red. The plot must clear both the text and
    // the colour.
    ASSERT_FALSE(Edit2()->text().isEmpty());
    ASSERT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
    PlotSine();
    ASSERT_EQ(Graph2D().LayerCount(), 1);
    EXPECT_TRUE(Edit2()->text().isEmpty());
    EXPECT_NE(Edit2()->styleSheet(), QStringLiteral("color: red"));

    // A real result, unlike an error, survives the next plot unchanged.
    Enter(QStringLiteral("2+2"));
    const QString result = Edit2()->text();
    PlotSine();
    EXPECT_EQ(Edit2()->text(), result);
}

TEST_F(PlottingTest, AnEmptyHiddenExaggerationStillSaysWhy)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    TypeInput(QStringLiteral("X"));
    OpenGraphics(0);
    Find<QLineEdit>("edExaggerate")->clear();
    // Surface and polar hide the field; f(x) would say nothing for an empty
    // visible one either, so the box is the hidden field's alone.
    Find<QWidget>("edExaggerate")->hide();
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes).join(QLatin1Char('|')).toStdString(), "Vertical exaggerate must be in the range [0.0 ... 1.0E+30]");
    // OK was refused, so no layer was added.
    EXPECT_EQ(Graph2D().LayerCount(), 0);
}

TEST_F(PlottingTest, SurfaceAndPolarGoToTheirWindows)
{
    MessageDlgScript boxes;
    CommonDialogScript dialogs;
    StartShown();
    TypeInput(QStringLiteral("X*Y"));
    OpenGraphics(3);
    // Four steps each way keep the surface grid small, at 5 x 5 points.
    Type("edStepsX", QStringLiteral("4"));
    Type("edStepsY", QStringLiteral("4"));
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(fmSurfaceTee->isVisible());
    EXPECT_TRUE(PopupItem("mi3DPlotfXY")->isEnabled());
    EXPECT_EQ(History()->itemText(0), QStringLiteral("X*Y"));

    TypeInput(QStringLiteral("1"));
    OpenGraphics(4);
    // Queues the colour the colour dialog will return when sbColor opens it. The polar series then
    // takes that colour.
    dialogs.chooseColor(RGBColor(4, 5, 6));
    QTest::mouseClick(Find<QPushButton>("sbColor"), Qt::LeftButton);
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(PolarForm->isVisible());
    EXPECT_TRUE(PopupItem("miPolarfx")->isEnabled());
    EXPECT_EQ(History()->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(Find<QProgressBar>("Gauge")->value(), 0);
}

TEST_F(PlottingTest, ASurfaceThenTwoPolarCirclesAndTheCircleSavedAsABitmap)
{
    MessageDlgScript boxes;
    CommonDialogScript dialogs;
    StartShown();
    const QSize imageSize(400, 300);
    // An image of the still empty surface chart, used later to show that the plot changed what is
    // drawn.
    const QImage sample = fmSurfaceTee->Chart()->Image(imageSize);

    TypeInput(QStringLiteral("sin(X)*cos(Y)"));
    OpenGraphics(3);
    Type("edFromX", QStringLiteral("-10"));
    Type("edToX", QStringLiteral("10"));
    Type("edStepsX", QStringLiteral("20"));
    Type("edFromY", QStringLiteral("-10"));
    Type("edToY", QStringLiteral("10"));
    Type("edStepsY", QStringLiteral("20"));
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty());
    ASSERT_TRUE(fmSurfaceTee->isVisible());
    const TChart &surface = *fmSurfaceTee->Chart();
    // The bottom axis counts columns from 1; its labels show X.
    EXPECT_EQ(surface.AxisLabelText(surface.BottomAxis, 1, 0), QStringLiteral("-10"));
    EXPECT_EQ(surface.AxisLabelText(surface.BottomAxis, 21, 20), QStringLiteral("10"));
    EXPECT_NE(surface.Image(imageSize), sample);

    Group("frgAngle")->setItemIndex(0); // radians
    TypeInput(QStringLiteral("1"));
    OpenGraphics(4);
    Type("edFromX", QStringLiteral("0"));
    Type("edToX", QStringLiteral("6.283185"));
    // The first polar OK leaves the chart in its 3D view. The second OK adds a second circle, and
    // the checks below expect the view flat with two series.
    ClickOK();
    EXPECT_TRUE(PolarForm->Chart1()->View.View3D);
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty());
    ASSERT_TRUE(PolarForm->isVisible());
    EXPECT_EQ(PolarForm->windowTitle(), QStringLiteral("Polar Plot"));
    EXPECT_TRUE(PopupItem("miPolarfx")->isEnabled());
    TChart &polar = *PolarForm->Chart1();
    EXPECT_FALSE(polar.View.View3D);
    ASSERT_EQ(polar.SeriesCount(), 2);

    // The screen's picture and the projection it was drawn with.
    const QImage image = polar.grab().toImage();
    ASSERT_TRUE(polar.LastProjection().has_value());
    double low = 0, high = 0;
    polar.AxisRange(polar.LeftAxis, low, high);
    // The larger magnitude of the left axis ends is the radius the disk is scaled to.
    const double maxRadius = std::max(std::fabs(low), std::fabs(high));
    for (int angle : {0, 90, 180, 270}) {
        // Radius 1, the value of the function "1", at four quarter angles, is scaled by the disk
        // fill and projected to a pixel. That pixel must have the second series' colour within
        // tolerance 2.
        const QPointF onDisk = TPolarSeries::DiskPoint(angle, 1, maxRadius) * TPolarSeries::DiskFill;
        const QPoint pixel = polar.LastProjection()->ToPixel(onDisk.x(), onDisk.y(), 0);
        EXPECT_TRUE(ColorNear(image, pixel.x(), pixel.y(), polar.Series(1)->SeriesColor, 2)) << angle << " degrees";
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.bmp"));
    // Queues the path the save dialog returns. The temporary directory removes s.bmp when the test
    // ends.
    dialogs.chooseFile(file);
    QTest::mouseClick(PolarForm->findChild<QToolButton *>(QStringLiteral("sbSaveAs")), Qt::LeftButton);
    EXPECT_TRUE(boxes.asked().isEmpty());
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    // The saved bitmap has the size of the chart widget.
    EXPECT_EQ(saved.size(), polar.size());
}

// ---- Failures ----

TEST_F(PlottingTest, AFailingPointLeavesTheEarlierSeriesAndRecordsNothing)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    TypeInput(QStringLiteral("X"));
    OpenGraphics(0);
    Type("edFromX", QStringLiteral("0"));
    Type("edToX", QStringLiteral("2"));
    // From 0 to 2 in 2 steps the points are X = 0, 1, 2, so the second point of the next function
    // divides by zero.
    Type("edStepsX", QStringLiteral("2"));
    ClickOK();
    ASSERT_EQ(Graph2D().LayerCount(), 1);
    TSeries *first = dynamic_cast<TSeries *>(Graph2D().GetLayer(0));

    // X = 1 divides by zero; the blank before the divisor moves the
    // engine's position one on.
    TypeInput(QStringLiteral("1 /(X-1)"));
    OpenGraphics(0);
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Cann't calculate this function")});
    // The failed plot must not touch the earlier series, and must add no legend entry.
    ASSERT_EQ(Graph2D().LayerCount(), 1);
    EXPECT_EQ(Graph2D().GetLayer(0), first);
    EXPECT_EQ(Graph2D().Legend->Entries.size(), 1u);
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    bool failed = false;
    int32_t position = 0, length = 0;
    // Re-evaluates the text without the blank at X = 1 to learn the engine's position. The typed
    // text has one extra character before the divisor, hence position + 1 in the expected message.
    EngineState.PredefinedVariables[1].Value = 1;
    EvaluateWithStatus("1/(X-1)", failed, position, length);
    ASSERT_TRUE(failed);
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(ErrorText(CalcErrorCode::DivisionByZero)) + QStringLiteral(": position ") +
                                   QString::number(position + 1));
    // The failing function is not recorded. The history holds only "X".
    EXPECT_EQ(History()->itemText(0), QStringLiteral("X"));
    EXPECT_EQ(History()->count(), 1);
    EXPECT_EQ(Find<QProgressBar>("Gauge")->value(), 0);
    EXPECT_TRUE(Find<QWidget>("pcCalc")->isEnabled());
    // The busy state is cleared after the failure, just as the gauge and tabs are restored.
    EXPECT_FALSE(BusyState::isBusy());
}

TEST_F(PlottingTest, ALookAlikeMinusPlotsAndAForeignCharacterIsMarked)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Edit1()->setFocus();
    Edit1()->selectAll();
    // U+2212 is a minus sign that only looks like '-'. The plot treats it as one, so X = 2 gives
    // 1.
    TypeText(Edit1(), QStringLiteral("X\u22121"));
    OpenGraphics(0);
    Type("edFromX", QStringLiteral("0"));
    Type("edToX", QStringLiteral("2"));
    Type("edStepsX", QStringLiteral("2"));
    ClickOK();
    EXPECT_TRUE(boxes.asked().isEmpty());
    ASSERT_EQ(Graph2D().LayerCount(), 1);
    TSeries *series = dynamic_cast<TSeries *>(Graph2D().GetLayer(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->Points.size(), 3u);
    EXPECT_EQ(series->Points[2]->Y, 1.0); // X-1 at X = 2
    // The history keeps the look-alike character exactly as typed.
    EXPECT_EQ(History()->itemText(0), QStringLiteral("X\u22121")); // recorded as typed

    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Edit1()->setFocus();
    Edit1()->selectAll();
    // U+03C0 is not accepted. The error is at position 3, the pi in "2*pi" counted from 1, and
    // that character alone is left selected in the input.
    TypeText(Edit1(), QStringLiteral("2*\u03C0*X"));
    OpenGraphics(0);
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Cann't calculate this function")});
    EXPECT_EQ(Edit2()->text(), QStringLiteral("Syntax error: position 3"));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("\u03C0"));
    EXPECT_EQ(Graph2D().LayerCount(), 1);
}

TEST_F(PlottingTest, UnbalancedParenthesesAreShownAsSuch)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    TypeInput(QStringLiteral("sin(X "));
    OpenGraphics(1);
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Cann't calculate this function")});
    // "sin(X " lacks its closing parenthesis. The message names that error at position 5.
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(ErrorText(CalcErrorCode::MissingClosing)) + QStringLiteral(": position 5"));
    EXPECT_FALSE(fmContourPlot->isVisible());
    // A failed contour leaves no current contour and no grid behind.
    EXPECT_EQ(fmContourPlot->CurrentContour, nullptr);
    EXPECT_EQ(Calc->PlotGrid().Z, nullptr);
    EXPECT_EQ(EngineState.CalcSettings.QuadraturePrecision, 9);
}

TEST_F(PlottingTest, AnErrorInAComplexGridPointsIntoTheInput)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // With the complex-mode message turned off, the only box expected is the calculation failure.
    Calc->SetShowComplexMessage(false);
    Group("rgReal")->setItemIndex(1);
    TypeInput(QStringLiteral("comp(X,Y)/comp(0,0)"));
    OpenGraphics(1);
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Cann't calculate this function")});
    // The complex engine's own position in the bare text is the one shown.
    bool failed = false;
    int32_t position = 0, length = 0;
    TComplexNumber z;
    EngineState.CalcSettings.ArgumentDepth = 0;
    EvaluateComplexExpression("comp(X,Y)/comp(0,0)", failed, position, z, length);
    ASSERT_TRUE(failed);
    // Unlike the real-mode case above, the complex engine's position is shown as it is, with no +
    // 1.
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(ErrorText(EngineState.CalcErrorState.ErrorCode)) +
                                   QStringLiteral(": position ") + QString::number(position));
    EXPECT_FALSE(fmContourPlot->isVisible());
}

TEST_F(PlottingTest, ComplexContourShowsTheModulusUnderABarredTitle)
{
    MessageDlgScript boxes;
    StartShown();
    Calc->SetShowComplexMessage(false);
    Group("rgReal")->setItemIndex(1);
    TypeInput(QStringLiteral("comp(X,Y)"));
    OpenGraphics(2);
    Type("edStepsX", QStringLiteral("4"));
    Type("edStepsY", QStringLiteral("4"));
    ClickOK();
    ASSERT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();
    // In complex mode the shade shows the modulus, which is why the title is wrapped in bars.
    EXPECT_EQ(fmContourPlot->Chart->Title->Text(), QStringLiteral("|f(comp(X,Y))|#"));
    EXPECT_EQ(fmContourPlot->windowTitle(), QStringLiteral("Color Shade f(x,y)"));
    EXPECT_TRUE(fmContourPlot->ShadeMode);
    // Shading has no contour lines, so the add-contours button is hidden and the line legend stays
    // empty.
    EXPECT_FALSE(fmContourPlot->Controls().sbAddContours->isVisible());
    EXPECT_TRUE(GraphContour().Legend->Entries.empty());
    // |(-10, 10)| = sqrt(200) at the grid's corner.
    EXPECT_NEAR(Calc->PlotGrid().Z->GetValue(1, 5), std::sqrt(200.0), 1e-12);
}

namespace {

// Counts the paints of one control.
class PaintCounter : public QObject
{
public:
    // Installs itself as the widget's event filter. The counter must therefore outlive any paint
    // it is meant to see.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returns false, so each paint is only counted and still reaches the widget.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The time an f(x) plot from 0 has taken: X milliseconds.
int64_t PointClock()
{
    // Handed to TestClock, this makes the clock read the plot's current X as milliseconds. On a
    // unit-step plot from 0, each point then costs exactly 1 ms.
    return int64_t(EngineState.PredefinedVariables[1].Value * TestClock::Millisecond);
}

} // namespace

TEST_F(PlottingTest, ALongPlotRepaintsItsProgressAndLetsEventsThroughEveryFewMilliseconds)
{
    MessageDlgScript boxes;
    StartShown();
    TypeInput(QStringLiteral("X"));
    OpenGraphics(0);
    Type("edFromX", QStringLiteral("0"));
    Type("edToX", QStringLiteral("1000"));
    Type("edStepsX", QStringLiteral("1000"));
    auto *gauge = Find<QProgressBar>("Gauge");
    PaintCounter gaugePaints(gauge);
    // Pump calls are counted as a difference from here, so pumps done earlier in the session do
    // not count.
    int64_t pumps = Pump::PumpCount();
    {
        // 1001 points, one millisecond each.
        TestClock clock(PointClock);
        // The clock lives only for this OK, so the plot alone runs on point time.
        ClickOK();
    }
    pumps = Pump::PumpCount() - pumps;
    ASSERT_TRUE(fmPlot2D->isVisible());
    EXPECT_EQ(dynamic_cast<TSeries *>(Graph2D().GetLayer(0))->Points.size(), 1001u);
    // A pump every 5 ms (the first point's included), not one per point;
    // the 2D window's paint lets events through before each of its layers.
    EXPECT_LE(pumps, 1 + 1000 / 5 + 3);
    EXPECT_GE(pumps, 150);
    // The bar repaints about every 50 ms, not at each of its 100 steps.
    EXPECT_LE(gaugePaints.paints, 1000 / 50 + 5);
    EXPECT_GE(gaugePaints.paints, 10);
    EXPECT_EQ(gauge->value(), 0);
}

TEST_F(PlottingTest, StoppingAPlotOfAnIntegralAsksAndShowsNoSecondBox)
{
    MessageDlgScript boxes;
    // Only the first box is answered, with Yes to the break question. A second box would go
    // unanswered and show up in the expected list.
    boxes.answer(mrYes);
    StartShown();
    TypeInput(QStringLiteral("integral(0,X,sin(X))"));
    OpenGraphics(0);
    Type("edStepsX", QStringLiteral("2000"));
    // The stop button, pressed while the plot lets messages through.
    QTimer::singleShot(0, Calc, [this] { QTest::mouseClick(Find<QToolButton>("sbStop"), Qt::LeftButton); });
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Do you realy wont break calculation?")});
    // The result line only has to begin with the user-break text. Any position that follows it is
    // not checked.
    EXPECT_EQ(Edit2()->text().left(Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak)).size()),
              Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak)));
    EXPECT_EQ(Graph2D().LayerCount(), 0);
    EXPECT_FALSE(fmPlot2D->isVisible());
    // The break flag is cleared, so a later calculation is not stopped at once.
    EXPECT_FALSE(EngineState.CalcSettings.BreakFlag);
}

TEST_F(PlottingTest, ASeriesDeletedWhileItsPlotRunsEndsThePlotQuietly)
{
    MessageDlgScript boxes;
    StartShown();
    TypeInput(QStringLiteral("X"));
    OpenGraphics(0);
    // Deletes the series the plot is filling the first time the plot lets events through.
    QTimer::singleShot(0, Calc, [this] {
        if (auto *series = dynamic_cast<TSeries *>(Graph2D().GetLayer(0)))
            series->DeleteSeries();
    });
    ClickOK();
    // The deleted series ends the plot without a box, a layer, a legend entry or a history item.
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(Graph2D().LayerCount(), 0);
    EXPECT_TRUE(Graph2D().Legend->Entries.empty());
    EXPECT_EQ(History()->count(), 0);
    EXPECT_EQ(Find<QProgressBar>("Gauge")->value(), 0);
}

TEST_F(PlottingTest, ATooLargeGridIsRefusedWithNothingChanged)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    TypeInput(QStringLiteral("X*Y"));
    OpenGraphics(1);
    ClickOK();
    TContour *contour = fmContourPlot->CurrentContour;
    ASSERT_NE(contour, nullptr);
    const GraphMatrix::TMatrix *grid = Calc->PlotGrid().Z.get();
    // 16000 and 999 steps give 16001 x 1000 points, which the message names.
    Type("edStepsX", QStringLiteral("16000"));
    Type("edStepsY", QStringLiteral("999"));
    ClickOK();
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("The grid of 16001 x 1000 points is too large")});
    // The refusal keeps the old contour, its layer and the same grid object.
    EXPECT_EQ(fmContourPlot->CurrentContour, contour);
    EXPECT_EQ(GraphContour().LayerCount(), 1);
    EXPECT_EQ(Calc->PlotGrid().Z.get(), grid);
    // The 16000 typed step count is still held in the plot steps after the refusal.
    EXPECT_EQ(Calc->PlotSteps()[1], 16000);
}

TEST_F(PlottingTest, SeriesColoursFromTheColourButtonAndPastTheFreeOnes)
{
    MessageDlgScript boxes;
    CommonDialogScript dialogs;
    StartShown();
    // Every colour and both its variants taken, and one more layer.
    TGraph &graph = Graph2D();
    // Each new layer takes the next free colour while one exists. After that it falls back to red.
    for (int i = 0; i < 49; ++i)
        graph.AddLayer(new TSeries(&graph, graph.NextFreeColor() == -1 ? clRed : graph.NextFreeColor(), 1,
                                   QStringLiteral("s")));
    // NextFreeColor returns -1 once no colour or variant is free.
    ASSERT_EQ(graph.NextFreeColor(), -1);
    TypeInput(QStringLiteral("X"));
    OpenGraphics(0);
    Type("edStepsX", QStringLiteral("2"));
    ClickOK();
    ASSERT_EQ(graph.LayerCount(), 50);
    // The table's second colour: 49 layers before it.
    EXPECT_EQ(graph.GetLayer(49)->GetColor(), clBlue);

    dialogs.chooseColor(RGBColor(1, 2, 3));
    QTest::mouseClick(Find<QPushButton>("sbColor"), Qt::LeftButton);
    ClickOK();
    // The colour chosen with the button goes to the next series, index 50.
    EXPECT_EQ(graph.GetLayer(50)->GetColor(), RGBColor(1, 2, 3));
    // The chosen colour served one series; then the table's fourth (51 layers).
    ClickOK();
    EXPECT_EQ(graph.GetLayer(51)->GetColor(), clTeal);
}

TEST_F(PlottingTest, ThePropertiesDialogSetsTheRangeAndTitleOfASine)
{
    MessageDlgScript boxes;
    StartShown();
    PlotSine();
    ASSERT_TRUE(fmPlot2D->isVisible());
    auto *sbProp = fmPlot2D->findChild<QToolButton *>(QStringLiteral("sbProp"));
    ASSERT_TRUE(sbProp->isEnabled());

    RunModalScript modal;
    // Runs on the modal dialog once it is shown. The dialog's result is returned, so the modal
    // call ends as a close would.
    modal.then([](QDialog &dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const auto find = [&dialog](const char *name) { return dialog.findChild<QWidget *>(QLatin1String(name)); };
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("pcProperties"));
        tabs->setCurrentIndex(0);
        for (const char *box : {"chXAxisAutoMin", "chXAxisAutoMax"}) {
            auto *check = static_cast<QCheckBox *>(find(box));
            // Clicks near the left edge, where the check box's indicator is.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            EXPECT_FALSE(check->isChecked());
        }
        for (const auto &[name, text] : {std::pair{"edXMin", "0"}, std::pair{"edXMax", "5"}}) {
            auto *edit = static_cast<QLineEdit *>(find(name));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(text));
            // Return commits each typed limit before the next field gets the focus.
            QTest::keyClick(edit, Qt::Key_Return);
        }
        tabs->setCurrentIndex(1);
        auto *memo = static_cast<QPlainTextEdit *>(find("mmTitle"));
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("Sine wave"));
        QTest::mouseClick(find("btClose"), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(sbProp, Qt::LeftButton);
    // No scripted step is left, so the dialog was shown and driven.
    EXPECT_EQ(modal.pending(), 0);
    // The script records the class name of each modal dialog it ran.
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("TfmGraphProperties")});
    EXPECT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();

    TGraph &graph = Graph2D();
    // The window remembers the tab the dialog was closed on, here the Titles page.
    EXPECT_EQ(fmPlot2D->Chart->PropertiesTab, 1); // the Titles page
    EXPECT_EQ(graph.Title->Lines, QStringList{QStringLiteral("Sine wave")});
    EXPECT_EQ(graph.World.X1, 0);
    EXPECT_EQ(graph.World.X2, 5);
    // The bottom axis is labelled from 0 to 5.
    const TXAxis &axis = *graph.XAxis;
    EXPECT_NEAR(axis.FirstTick, 0, 1e-9);
    // The last tick is FirstTick + TickStep * (TickCount - 1). It must land on 5, just as the
    // first one lands on 0.
    EXPECT_NEAR(axis.FirstTick + axis.TickStep * (axis.TickCount - 1), 5, 1e-9);
    QApplication::processEvents();
    const QImage grab = fmPlot2D->Chart->Image()->grab().toImage();
    EXPECT_TRUE(ColorNear(grab, graph.XToScreen(2.5), graph.YToScreen(std::sin(2.5)), clRed, 1));
    // The title stands above the plot, in its own colour.
    const TRect &title = graph.Title->TitleRect;
    // The title's rectangle ends at or above the plot's top edge.
    EXPECT_LT(title.Bottom, graph.PlotRect.Top + 1);
    int inked = 0;
    for (int y = title.Top; y < title.Bottom; ++y)
        for (int x = title.Left; x < title.Right; ++x)
            inked += (grab.pixel(x, y) & 0xFFFFFF) == (ColorToQColor(graph.Title->Font.Color).rgb() & 0xFFFFFF);
    EXPECT_GT(inked, 10);
}

TEST_F(PlottingTest, ThePropertiesDialogAddsTwoSeriesAndDeletesOne)
{
    MessageDlgScript boxes;
    // Answers OK to the delete confirmation, the only box expected.
    boxes.answerAlways(mrOK);
    StartShown();
    PlotSine();
    TypeInput(QStringLiteral("cos(X)"));
    OpenGraphics(0);
    Type("edFromX", QStringLiteral("0"));
    Type("edToX", QStringLiteral("6.283185"));
    ClickOK();
    ASSERT_EQ(Graph2D().LayerCount(), 2);
    auto *sbProp = fmPlot2D->findChild<QToolButton *>(QStringLiteral("sbProp"));

    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const auto find = [&dialog](const char *name) { return dialog.findChild<QWidget *>(QLatin1String(name)); };
        // Clicks the centre of the one row with exactly this text. The assertion stops the lambda
        // when there is none or more than one.
        const auto clickRow = [](QWidget *widget, const QString &text) {
            auto *list = static_cast<QListWidget *>(widget);
            const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << text.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        };
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("pcProperties"));
        tabs->setCurrentWidget(find("tsOperations"));
        clickRow(find("tbSeries"), QStringLiteral("f(sin(X))"));
        QTest::mouseClick(find("SpeedButton7"), Qt::LeftButton);
        clickRow(find("tbSeries"), QStringLiteral("f(cos(X))"));
        QTest::mouseClick(find("SpeedButton8"), Qt::LeftButton);
        QTest::mouseClick(find("sbAdd"), Qt::LeftButton);
        tabs->setCurrentWidget(find("tsSeries"));
        // The sum is built from both series first, so deleting the sine afterwards leaves cos and
        // the sum.
        clickRow(find("clSeries"), QStringLiteral("f(sin(X))"));
        QTest::mouseClick(find("btSeriesDelete"), Qt::LeftButton);
        QTest::mouseClick(find("btClose"), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(sbProp, Qt::LeftButton);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(BoxTexts(boxes), QStringList{QStringLiteral("Do you really want to delete series?")});

    TGraph &graph = Graph2D();
    ASSERT_EQ(graph.LayerCount(), 2);
    auto *sum = dynamic_cast<TSeries *>(graph.GetLayer(1));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Name, QStringLiteral("f(sin(X))+f(cos(X))"));
    QStringList legend;
    for (TLegend *entry : graph.Legend->Entries)
        legend << entry->Text;
    // The legend follows the remaining layers in their order.
    EXPECT_EQ(legend, QStringList({"f(cos(X))", "f(sin(X))+f(cos(X))"}));
    QApplication::processEvents();
    const QImage grab = fmPlot2D->Chart->Image()->grab().toImage();
    // Sums of sines are compared on the screen, a pixel apart at most.
    EXPECT_TRUE(ColorNear(grab, graph.XToScreen(1), graph.YToScreen(std::sin(1.0) + std::cos(1.0)), sum->GetColor(), 1));
    // With tolerance 0, no sampled point of the deleted sine may still be red.
    for (double x = 0.2; x < 6.2; x += 0.4)
        EXPECT_FALSE(ColorNear(grab, graph.XToScreen(x), graph.YToScreen(std::sin(x)), clRed, 0)) << x;
}

TEST_F(PlottingTest, TheSineIsPrintedToAPdfFileAndAPastedSeriesJoinsIt)
{
    MessageDlgScript boxes;
    StartShown();
    Group("frgAngle")->setItemIndex(0); // radians
    TypeInput(QStringLiteral("sin(X)"));
    OpenGraphics(0);
    ClickOK();
    ASSERT_TRUE(fmPlot2D->isVisible());
    auto &window = fmPlot2D->Controls();

    // File, Print: the dialog's Print asks for a PDF file with no printer.
    ASSERT_TRUE(window.miPrint->isEnabled());
    CommonDialogScript files;
    // The print dialog's Print, with no printer, asks the file dialog for this PDF path.
    files.chooseFile(Path(QStringLiteral("sine.pdf")));
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        QTest::mouseClick(static_cast<TPrintDlg &>(dialog).Controls()->bbPrint, Qt::LeftButton);
        return dialog.result();
    });
    window.miPrint->trigger();
    EXPECT_EQ(modal.pending(), 0);
    QByteArray pdf;
    ASSERT_TRUE(SafeFile::read(Path(QStringLiteral("sine.pdf")), pdf, AnyTestFileSize));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The three endings after "/Type /Page" count page objects but never "/Type /Pages". The sum
    // must be exactly one page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);

    // Two points on the clipboard, pasted into a new series.
    QApplication::clipboard()->setText(QStringLiteral("1 2\r\n3 4"));
    ASSERT_TRUE(window.sbImport->isEnabled());
    modal.then([](QDialog &d) {
        auto &dialog = static_cast<TfmGraphImport &>(d);
        // Paste fills the import dialog from the clipboard, and BitBtn1 closes it to add the
        // series.
        dialog.Action(QStringLiteral("tbPaste"))->trigger();
        QTest::mouseClick(dialog.Controls()->BitBtn1, Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(window.sbImport, Qt::LeftButton);
    EXPECT_EQ(modal.pending(), 0);
    ASSERT_EQ(Graph2D().LayerCount(), 2);
    auto *pasted = dynamic_cast<TSeries *>(Graph2D().GetLayer(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Points.size(), 2u);
    // The pasted series must not reuse the sine's red.
    EXPECT_NE(pasted->GetColor(), clRed);
    QApplication::processEvents();
    const QImage grab = fmPlot2D->Chart->Image()->grab().toImage();
    // The pasted point (1,2) is drawn in the new series' colour.
    EXPECT_TRUE(ColorNear(grab, Graph2D().XToScreen(1), Graph2D().YToScreen(2), pasted->GetColor(), 1));
    EXPECT_TRUE(boxes.asked().isEmpty()) << BoxTexts(boxes).join(QLatin1Char('|')).toStdString();
}
