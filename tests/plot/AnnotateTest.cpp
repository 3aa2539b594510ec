// Annotations as a user makes them: the tool window, figures drawn, grabbed, moved, reshaped and deleted, their properties.
#include "PlotTestSupport.h"

#include "plot/GraphAnnotate.h"
#include "plot/GraphAnnotateTools.h"
#include "plot/GraphFigs.h"
#include "plot/GraphFigsProperties.h"
#include "plot/GraphMarkerStyles.h"
#include "ui_GraphAnnotateTools.h"
#include "ui_GraphFigsProperties.h"
#include "ui_GraphMarkerStyles.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphSeries.h"
#include "graph/GraphZoom.h"
#include "platform/CommonDialogScript.h"
#include "platform/Cursors.h"
#include "platform/ModalResult.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/RunModal.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <QFile>

#include <cmath>
#include <cstring>

namespace {

// Each test starts with the plot's form shown and a series through (0,0) and (10,10) redrawn on
// it. Figures are placed in those graph coordinates through Pixel.
class Annotate : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Form->show();
        // Mouse events sent to the image and the paint checks need a window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        auto *series = new TSeries(&Graph(), clBlue, ssLine, QStringLiteral("S"));
        Graph().AddLayer(series);
        series->AddPoint(0, QString(), 0, 0);
        series->AddPoint(0, QString(), 10, 10);
        Plot->Redraw();
        // Layer() casts the graph's annotation; the tests below need it to be a TGraphAnnotate.
        ASSERT_NE(Layer(), nullptr);
    }
    // The tool window is reached through TfmAnnotateTools::Current(). Closing it here keeps one
    // test's window, tool and check states from carrying into the next.
    void TearDown() override
    {
        if (Layer()->PopupMenu)
            Layer()->PopupMenu->hide();
        if (TfmAnnotateTools *tools = TfmAnnotateTools::Current())
            tools->close();
        PlotFixture::TearDown();
    }

    TGraph &Graph() { return *Plot->Graph(); }
    TGraphAnnotate *Layer() { return dynamic_cast<TGraphAnnotate *>(Graph().Annotation.get()); }
    QWidget *Image() { return Plot->Image(); }
    // Converts graph coordinates to image pixels with the graph's current axes, so it follows
    // zooms and log scales.
    QPoint Pixel(double x, double y) { return QPoint(Graph().XToScreen(x), Graph().YToScreen(y)); }
    // Ends the image canvas's paint before copying, so drawing done since the last paint is in the
    // copy.
    QImage Shown()
    {
        Graph().ImageCanvas->EndPaint();
        return Graph().Image->copy();
    }

    // Returns the tool window the plot shows. That can be an existing one: binding to another plot
    // keeps the same window.
    TfmAnnotateTools *Tools()
    {
        Plot->ShowAnnotateTools();
        return TfmAnnotateTools::Current();
    }

    // Two moves lie between press and release, so the figure gets motion during the drag and not
    // only its two ends.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(Image(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Image(), (from + to) / 2);
        QTest::mouseMove(Image(), to);
        QTest::mouseRelease(Image(), Qt::LeftButton, {}, to);
    }

    // A right press with no tool: the layer's menu for the figure under the mouse.
    void RightClickMenu(QPoint at, const char *item)
    {
        // The move comes first so hover hit testing has chosen the figure under the mouse before
        // the press.
        QTest::mouseMove(Image(), at);
        QTest::mousePress(Image(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Image(), Qt::RightButton, {}, at);
        // The menu must have opened. It is hidden before its action, found by object name, is
        // triggered.
        ASSERT_TRUE(Layer()->PopupMenu->isVisible());
        Layer()->PopupMenu->hide();
        Layer()->PopupMenu->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }

    // Samples seven points at tenths 2 to 8 of the segment, leaving out the ends. A point counts
    // if any pixel in its 3×3 block is pure red, so a fully drawn line scores 7.
    int RedPixelsAlong(QPoint a, QPoint b)
    {
        const QImage image = Shown();
        int red = 0;
        for (int i = 2; i <= 8; ++i) {
            // Within a pixel of the ideal line: the drawn one is rounded.
            const QPoint p = a + (b - a) * i / 10;
            bool found = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    found = found || image.pixel(p + QPoint(dx, dy)) == qRgb(255, 0, 0);
            red += found ? 1 : 0;
        }
        return red;
    }
};

} // namespace

TEST_F(Annotate, ALineDrawnWithTheToolWindowIsRedAndGoesWithTheLayerMenusDelete)
{
    TfmAnnotateTools *tools = Tools();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Annotate Tools"));
    // The tool window's frame is placed with its right edge on the form's right edge and its top
    // 20 pixels below the form's top.
    EXPECT_EQ(tools->frameGeometry().right(), Form->frameGeometry().right());
    EXPECT_EQ(tools->frameGeometry().top(), Form->frameGeometry().top() + 20);

    // A tool switches zoom mode off: the press starts a figure, no band.
    Plot->ZoomIn();
    QTest::mouseClick(tools->Controls()->sbLine, Qt::LeftButton);
    // Choosing a tool turns zoom mode off, so the drag below makes a figure and no zoom band.
    EXPECT_FALSE(Graph().Zoom->Enabled);
    EXPECT_EQ(Layer()->Tool, atLine);
    EXPECT_EQ(Cursors::ScreenCursor(), 115);

    // The line runs from graph (2,3) to (8,6).
    const QPoint a = Pixel(2, 3), b = Pixel(8, 6);
    Drag(a, b);
    ASSERT_EQ(Layer()->Figures.size(), 1u);
    EXPECT_FALSE(Graph().Zoom->Dragging);
    // All seven samples are red just after the drag, and again after a full redraw, so the layer
    // repaints the figure it keeps.
    EXPECT_EQ(RedPixelsAlong(a, b), 7);
    Plot->Redraw();
    EXPECT_EQ(RedPixelsAlong(a, b), 7);

    // The menu is asked for with no tool chosen, as RightClickMenu expects.
    QTest::mouseClick(tools->Controls()->sbNone, Qt::LeftButton);
    RightClickMenu((a + b) / 2, "miErase");
    EXPECT_TRUE(Layer()->Figures.empty());
    // The erased line is gone from the image with no explicit redraw.
    EXPECT_EQ(RedPixelsAlong(a, b), 0);
}

TEST_F(Annotate, EachToolDrawsAFigureThatIsGrabbedMovedReshapedAndDeleted)
{
    TfmAnnotateTools *tools = Tools();
    Ui::TfmAnnotateTools &c = *tools->Controls();
    const struct
    {
        QToolButton *Button;
        bool Corners;
    } cases[] = {{c.sbLine, false}, {c.sbArrow, false}, {c.sbRect, true}, {c.sbCircle, true}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.Button->objectName().toStdString());
        QTest::mouseClick(t.Button, Qt::LeftButton);
        // Every tool drags from graph (2,2) to (6,6).
        Drag(Pixel(2, 2), Pixel(6, 6));
        QTest::mouseClick(c.sbNone, Qt::LeftButton);
        ASSERT_EQ(Layer()->Figures.size(), 1u);
        auto *fig = dynamic_cast<TMonoLine *>(Layer()->GetFigure(0));
        ASSERT_NE(fig, nullptr);
        EXPECT_FALSE(fig->Creating);
        EXPECT_FALSE(fig->Dragging);
        // Ends are compared within 0.1 graph units because positions pass through whole pixels.
        EXPECT_NEAR(fig->X1, 2, 0.1);
        EXPECT_NEAR(fig->Y2, 6, 0.1);

        // Hovering shows what a press does: move on the body, reshape at an end.
        QTest::mouseMove(Image(), Pixel(4, 4));
        // HitPoint is the index of the figure under the mouse; with one figure it is 0.
        EXPECT_EQ(Layer()->HitPoint, 0);
        EXPECT_EQ(Cursors::ScreenCursor(), 101);
        // Three pixels right of and above the (6,6) end still grabs that end, part 2.
        QTest::mouseMove(Image(), Pixel(6, 6) + QPoint(3, -3));
        EXPECT_EQ(Cursors::ScreenCursor(), 105);
        EXPECT_EQ(fig->HitPart, 2);

        // The body moves both ends by the mouse's offset.
        Drag(Pixel(4, 4), Pixel(4, 4) + QPoint(20, 0));
        EXPECT_NEAR(Graph().XToScreen(fig->X1), Pixel(2, 2).x() + 20, 1);
        EXPECT_NEAR(Graph().XToScreen(fig->X2), Pixel(6, 6).x() + 20, 1);
        // A horizontal drag leaves the y values as they were.
        EXPECT_NEAR(fig->Y1, 2, 0.1);

        if (t.Corners) {
            // Corner (x2, y1) dragged past (x1, y2): the corners keep their names.
            const QPoint corner(Graph().XToScreen(fig->X2), Graph().YToScreen(fig->Y1));
            QTest::mouseMove(Image(), corner);
            EXPECT_EQ(fig->HitPart, 3);
            // Graph (1,8) lies left of X1 and above Y2. The corner moves there without being
            // normalised, so X2 ends up less than X1.
            const QPoint past = Pixel(1, 8);
            Drag(corner, past);
            EXPECT_NEAR(Graph().XToScreen(fig->X2), past.x(), 1);
            EXPECT_NEAR(Graph().YToScreen(fig->Y1), past.y(), 1);
            EXPECT_LT(fig->X2, fig->X1);
            // Its inside is where it now lies.
            QTest::mouseMove(Image(), (Pixel(fig->X1, fig->Y1) + Pixel(fig->X2, fig->Y2)) / 2);
            // The midpoint of the crossed-over corners is still the inside, part 0.
            EXPECT_EQ(Layer()->HitPoint, 0);
            EXPECT_EQ(fig->HitPart, 0);
        }
        // The body is found from the figure's current ends, wherever the steps above left it.
        const QPoint body = (Pixel(fig->X1, fig->Y1) + Pixel(fig->X2, fig->Y2)) / 2;
        RightClickMenu(body, "miErase");
        EXPECT_TRUE(Layer()->Figures.empty());
    }

    // The pencil follows the mouse; it is grabbed by a point of its path.
    QTest::mouseClick(c.sbPencil, Qt::LeftButton);
    EXPECT_EQ(Layer()->Tool, atPencil);
    const QPoint p0 = Pixel(2, 2);
    QTest::mousePress(Image(), Qt::LeftButton, {}, p0);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(Image(), p0 + QPoint(10 * i, -5 * i));
    // The press and four moves give five points. Path holds them as x,y pairs, ten values, with y
    // at odd indices.
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, p0 + QPoint(40, -20));
    auto *pencil = dynamic_cast<TPencil *>(Layer()->GetFigure(0));
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(pencil->Path.size(), 10u);
    // A new pencil line is three pixels wide.
    EXPECT_EQ(pencil->Width, 3);
    QTest::mouseClick(c.sbNone, Qt::LeftButton);
    // Two pixels right of the path's first point grabs that point, part 1.
    QTest::mouseMove(Image(), p0 + QPoint(2, 0));
    EXPECT_EQ(pencil->HitPart, 1);
    Drag(p0 + QPoint(2, 0), p0 + QPoint(2, 30));
    // The whole path moves 30 pixels down: the first y goes to p0.y + 30, and the last (p0.y − 20)
    // goes to p0.y + 10.
    EXPECT_NEAR(Graph().YToScreen(pencil->Path[1]), p0.y() + 30, 1);
    EXPECT_NEAR(Graph().YToScreen(pencil->Path[9]), p0.y() + 10, 1);

    // "Delete all" takes every figure.
    QTest::mouseClick(c.sbRect, Qt::LeftButton);
    // A second figure, so that deleting all has more than one to take.
    Drag(Pixel(5, 5), Pixel(7, 7));
    EXPECT_EQ(Layer()->Figures.size(), 2u);
    QTest::mouseClick(c.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(Layer()->Figures.empty());
}

TEST_F(Annotate, EdgeCasesOfGrabbing)
{
    // A line of no length: only its ends grab it.
    TMonoLine dot(&Graph(), 1, clRed, 5, 5, 5, 5);
    const QPoint p = Pixel(5, 5);
    // A zero-length line is grabbed within five pixels of its end and not at six.
    EXPECT_TRUE(dot.HitTest(p.x() + 5, p.y()));
    EXPECT_EQ(dot.HitPart, 1);
    EXPECT_FALSE(dot.HitTest(p.x() + 6, p.y()));

    // Overlapping figures: the earlier one is found first.
    Layer()->AddFigure(new TRectangle(&Graph(), 1, clRed, 2, 2, 6, 6));
    // The red rectangle spans (2,2)-(6,6) and the green one (3,3)-(7,7). (4.5, 4.5) lies in both
    // and finds index 0; (6.5, 6.5) lies only in the green one and finds index 1.
    Layer()->AddFigure(new TRectangle(&Graph(), 1, clGreen, 3, 3, 7, 7));
    QTest::mouseMove(Image(), Pixel(4.5, 4.5));
    EXPECT_EQ(Layer()->HitPoint, 0);
    QTest::mouseMove(Image(), Pixel(6.5, 6.5));
    EXPECT_EQ(Layer()->HitPoint, 1);

    // A release outside the plot: the drag ends at the next move.
    TFig *second = Layer()->GetFigure(1);
    QTest::mousePress(Image(), Qt::LeftButton, {}, Pixel(6.5, 6.5));
    EXPECT_TRUE(second->Dragging);
    QTest::mouseMove(Image(), Pixel(6.5, 6.5) + QPoint(5, 0));
    // Pixel (2,2) is at the image's corner. A release there leaves the drag running until the move
    // below.
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(second->Dragging);
    QTest::mouseMove(Image(), Pixel(5, 1));
    EXPECT_FALSE(second->Dragging);

    // A hidden layer paints nothing but its figures still move.
    Layer()->Visible = false;
    Plot->Redraw();
    const QImage hidden = Shown();
    // Pixel (2,4) is on the red rectangle's left edge and would be red if the hidden layer
    // painted.
    EXPECT_NE(hidden.pixel(Pixel(2, 4)), qRgb(255, 0, 0));
    auto *first = dynamic_cast<TRectangle *>(Layer()->GetFigure(0));
    // (2.5, 2.5) lies only inside the first rectangle, which moves 10 pixels although nothing is
    // painted.
    Drag(Pixel(2.5, 2.5), Pixel(2.5, 2.5) + QPoint(10, 0));
    EXPECT_NEAR(Graph().XToScreen(first->X1), Pixel(2, 2).x() + 10, 1);
}

TEST_F(Annotate, AnEmptyNoteIsPaintedNowhereAndHitOnlyInsideItsFrame)
{
    TNoteText note(&Graph());
    note.X = 3;
    note.Y = 6;
    note.Text = QStringLiteral("Wide text");
    // The frame is computed while the text is "Wide text". The text is then cleared without
    // recomputing, leaving a frame with no text.
    note.UpdateFrame();
    note.Text.clear();
    const QImage before = Shown();
    note.Draw();
    // Drawing the empty note leaves the image unchanged.
    EXPECT_EQ(Shown(), before);
    const QPoint corner = Pixel(3, 6);
    // The frame lies right of and below the note's point on screen: (5,3) pixels from it hits the
    // body, part 0, and three pixels left or above misses.
    EXPECT_TRUE(note.HitTest(corner.x() + 5, corner.y() + 3));
    EXPECT_EQ(note.HitPart, 0);
    EXPECT_FALSE(note.HitTest(corner.x() - 3, corner.y() + 3));
    EXPECT_FALSE(note.HitTest(corner.x() + 5, corner.y() - 3));
}

TEST_F(Annotate, TheNotesDragOutlineIsItsFrameWithoutASpike)
{
    TNoteText note(&Graph());
    note.X = 3;
    note.Y = 6;
    note.Text = QStringLiteral("Note");
    note.UpdateFrame();
    const QPoint at = Pixel(3, 6) + QPoint(4, 4);
    // The press is four pixels into the frame, so the note takes the drag.
    ASSERT_TRUE(note.MouseDown(at.x(), at.y()));
    TRecordingCanvas recording;
    {
        // Drawing goes to the recording only while the move runs, then back to the graph's canvas.
        TCanvasSwap onRecording(Graph(), &recording);
        note.MouseMove(at.x() + 10, at.y() + 10);
    }
    const QPoint origin = Pixel(0, 0);
    // The pixel of graph (0,0) written as "x,y". An outline vertex there would be a stray line to
    // the origin.
    const QString spike = QStringLiteral("%1,%2").arg(origin.x()).arg(origin.y());
    int outlines = 0;
    for (const QString &call : recording.Calls())
        if (call.startsWith(QStringLiteral("Polygon"))) {
            ++outlines;
            EXPECT_FALSE(call.contains(spike)) << call.toStdString();
            // A fixed comma count pins how many points the outline has, so an extra vertex would
            // show.
            EXPECT_EQ(call.count(QLatin1Char(',')), 5) << call.toStdString();
        }
    // One move records exactly two outlines.
    EXPECT_EQ(outlines, 2);
    // The note follows the mouse by 10 pixels.
    EXPECT_NEAR(Graph().XToScreen(note.X), Pixel(3, 6).x() + 10, 1);
}

TEST_F(Annotate, FiguresOnLogarithmicAxesStayWhereTheyAreDrawnMovedAndZoomed)
{
    // A log x axis with data from 1 to 1000. Screen positions now map to decades and stored figure
    // values stay plain values.
    Graph().XAxis->Log = true;
    Graph().GetLayer(0)->Clear();
    auto *series = static_cast<TSeries *>(Graph().GetLayer(0));
    series->AddPoint(0, QString(), 1, 0);
    series->AddPoint(0, QString(), 1000, 10);
    Plot->Redraw();
    Tools();
    QTest::mouseClick(TfmAnnotateTools::Current()->Controls()->sbLine, Qt::LeftButton);
    const QPoint a = Pixel(10, 2), b = Pixel(100, 8);
    Drag(a, b);
    auto *line = dynamic_cast<TMonoLine *>(Layer()->GetFigure(0));
    ASSERT_NE(line, nullptr);
    // The value, not its decade, compared with a tolerance: 10 raised to
    // the decade differs in the last bit between processors.
    EXPECT_NEAR(line->X1, std::pow(10.0, Graph().ScreenToX(a.x())), 1e-9 * line->X1);
    Plot->Redraw();
    // After a full redraw the stored values still land on the pixels where the line was drawn.
    EXPECT_NEAR(Graph().XToScreen(line->X1), a.x(), 1);
    EXPECT_NEAR(Graph().XToScreen(line->X2), b.x(), 1);

    QTest::mouseClick(TfmAnnotateTools::Current()->Controls()->sbNone, Qt::LeftButton);
    // On a log axis the pixel midpoint of X1 and X2 is their geometric mean; for ends 10 and 100
    // that is about 31.6.
    const QPoint mid = Pixel(std::sqrt(line->X1 * line->X2), 5);
    Drag(mid, mid + QPoint(15, 0));
    // Both ends move 15 pixels, which multiplies each value by the same factor.
    EXPECT_NEAR(Graph().XToScreen(line->X1), a.x() + 15, 1);
    EXPECT_NEAR(Graph().XToScreen(line->X2), b.x() + 15, 1);

    const double x1 = line->X1;
    TRealRect w = Graph().World;
    // Zooming to the left half of the x range changes only the mapping: the stored X1 stays bit
    // for bit.
    w.X2 = (w.X1 + w.X2) / 2;
    Graph().Zoom->PushAndApply(w, Graph().World2);
    Plot->Redraw();
    EXPECT_EQ(line->X1, x1);
    EXPECT_NEAR(Graph().XToScreen(line->X1), Graph().XToScreen(x1), 0);
}

TEST_F(Annotate, AScaledNoteGrowsWithTheZoom)
{
    TNoteText note(&Graph());
    note.Font.Size = 10;
    note.TextStyle = tsScaled;
    EXPECT_EQ(note.ScaledFontSize(), 10);
    TRealRect w = Graph().World;
    // Halving the visible y range doubles the vertical scale, so a scaled size of 10 becomes about
    // 20; a fixed note keeps 10.
    w.Y2 = w.Y1 + (w.Y2 - w.Y1) / 2;
    Graph().Zoom->PushAndApply(w, Graph().World2);
    EXPECT_NEAR(note.ScaledFontSize(), 20, 1);
    note.TextStyle = tsFixed;
    EXPECT_EQ(note.ScaledFontSize(), 10);
}

TEST_F(Annotate, PropertiesOfLinesRectanglesNotesAndSymbols)
{
    auto *line = new TPencil(&Graph(), 3, clRed);
    Layer()->AddFigure(line);
    {
        // The callback runs on the dialog ShowProperties opens. Its return value becomes the
        // dialog's result, and OK makes ShowProperties return true.
        RunModalScript script;
        script.then([](QDialog &d) {
            auto &c = *static_cast<TfmFigsProperties &>(d).Controls();
            // A pencil line shows the line mode; its thickness is its width.
            EXPECT_EQ(c.edThickness->text(), QStringLiteral("3"));
            EXPECT_EQ(c.cbStyle->count(), 5);
            EXPECT_FALSE(c.cbAppearance->isVisibleTo(&d));
            // The style combo's index is used as the pen style value, so psDot picks the dotted
            // entry.
            c.cbStyle->setCurrentIndex(psDot);
            // One step up takes the width from 3 to 4.
            c.udThickness->StepUp();
            return int(mrOk);
        });
        EXPECT_TRUE(line->ShowProperties());
    }
    EXPECT_EQ(line->LineStyle, psDot);
    EXPECT_EQ(line->Width, 4);

    TRectangle rect(&Graph(), 1, clRed, 1, 1, 2, 2);
    {
        RunModalScript script;
        // When the dialog's colour button opens a colour dialog, it is answered with green.
        CommonDialogScript colours;
        colours.chooseColor(clGreen);
        script.then([](QDialog &d) {
            auto &c = *static_cast<TfmFigsProperties &>(d).Controls();
            EXPECT_TRUE(c.cbAppearance->isVisibleTo(&d));
            c.cbAppearance->setCurrentIndex(faSolid);
            QTest::mouseClick(c.btBackColor, Qt::LeftButton);
            return int(mrOk);
        });
        EXPECT_TRUE(rect.ShowProperties());
    }
    EXPECT_EQ(rect.Appearance, faSolid);
    EXPECT_EQ(rect.BackColor, clGreen);
    // Only the background colour was chosen, so the line colour stays red.
    EXPECT_EQ(rect.Color, clRed);

    // "Apply" writes at once, and "&Cancel" keeps it.
    TNoteText note(&Graph());
    note.Text = QStringLiteral("A");
    {
        RunModalScript script;
        script.then([](QDialog &d) {
            auto &c = *static_cast<TfmFigsProperties &>(d).Controls();
            EXPECT_EQ(c.lbStyle->text(), QStringLiteral("Text Style"));
            EXPECT_TRUE(c.btApply->isVisibleTo(&d));
            EXPECT_FALSE(c.btColor->isVisibleTo(&d));
            c.edText->setText(QStringLiteral("Applied"));
            c.cbStyle->setCurrentIndex(1);
            // Apply stores "Applied" and style index 1 (tsScaled). The later text change is
            // cancelled, so ShowProperties returns false but the applied values stay.
            QTest::mouseClick(c.btApply, Qt::LeftButton);
            c.edText->setText(QStringLiteral("Cancelled"));
            return int(mrCancel);
        });
        EXPECT_FALSE(note.ShowProperties());
    }
    EXPECT_EQ(note.Text, QStringLiteral("Applied"));
    EXPECT_EQ(note.TextStyle, tsScaled);

    // A new note: no Apply; cancelled, nothing is added; OK places it.
    Tools();
    QTest::mouseClick(TfmAnnotateTools::Current()->Controls()->sbText, Qt::LeftButton);
    // The figure count before the two clicks; the cancelled note must not change it.
    const size_t count = Layer()->Figures.size();
    {
        RunModalScript script;
        script.then([](QDialog &d) {
            EXPECT_FALSE(static_cast<TfmFigsProperties &>(d).Controls()->btApply->isVisibleTo(&d));
            return int(mrCancel);
        });
        // The click with the text tool opens the note's dialog inside the click, so the script
        // must still be alive here.
        QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(4, 4));
    }
    EXPECT_EQ(Layer()->Figures.size(), count);
    {
        RunModalScript script;
        script.then([](QDialog &d) {
            static_cast<TfmFigsProperties &>(d).Controls()->edText->setText(QStringLiteral("Here"));
            return int(mrOk);
        });
        QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(4, 4));
    }
    ASSERT_EQ(Layer()->Figures.size(), count + 1);
    auto *added = dynamic_cast<TNoteText *>(Layer()->Figures.back().get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Text, QStringLiteral("Here"));
    EXPECT_NEAR(Graph().XToScreen(added->X), Pixel(4, 4).x(), 1);

    // The symbol tool: the marker dialog's colours go where their buttons say.
    QTest::mouseClick(TfmAnnotateTools::Current()->Controls()->sbShap, Qt::LeftButton);
    {
        RunModalScript script;
        CommonDialogScript colours;
        // Colour dialogs are answered in the order they open: green for the fill button clicked
        // first, yellow for the pen button.
        colours.chooseColor(clGreen).chooseColor(clYellow);
        script.then([](QDialog &d) {
            auto &c = *static_cast<TfmMarkerStyle &>(d).Controls();
            QTest::mouseClick(c.btFillColor, Qt::LeftButton);
            QTest::mouseClick(c.btPenColor, Qt::LeftButton);
            return int(mrOk);
        });
        QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(6, 2));
    }
    auto *shape = dynamic_cast<TShape *>(Layer()->Figures.back().get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->FillColor, clGreen);
    EXPECT_EQ(shape->PenColor, clYellow);
    // The symbol's marker gets the same two colours as the symbol.
    EXPECT_EQ(shape->Marker->FillColor, clGreen);
    EXPECT_EQ(shape->Marker->PenColor, clYellow);
}

TEST_F(Annotate, TheToolWindowClosedAndRequestedAgainAtOnceIsANewOne)
{
    TfmAnnotateTools *first = Tools();
    QTest::mouseClick(first->Controls()->sbRect, Qt::LeftButton);
    // Turning automatic refresh on also disables the manual refresh button.
    first->Controls()->chbAuto->click();
    EXPECT_TRUE(Layer()->AutoRefresh);
    EXPECT_FALSE(first->Controls()->sbtRefresh->isEnabled());
    first->close();
    // Closing clears the current window at once and resets the layer's tool to none.
    EXPECT_EQ(TfmAnnotateTools::Current(), nullptr);
    EXPECT_EQ(Layer()->Tool, atNone);
    TfmAnnotateTools *second = Tools();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    // The new window shows the layer's automatic refresh state and no tool chosen.
    EXPECT_TRUE(second->Controls()->chbAuto->isChecked());
    EXPECT_TRUE(second->Controls()->sbNone->isChecked());
}

TEST_F(Annotate, ASemiTransparentFillMasksOnTheScreenAndLetsHalfThroughWithoutRasterOperations)
{
    TRectangle rect(&Graph(), 1, clRed, 2, 2, 6, 6);
    rect.Appearance = faSemiTransparent;
    for (bool rasterOps : {true, false}) {
        SCOPED_TRACE(rasterOps);
        TRecordingCanvas recording;
        // The recording canvas says whether it has raster operations. With them the fill is masked
        // by pen mode 12; without them it is drawn at opacity 128 of 255.
        recording.SetHasRasterOps(rasterOps);
        TCanvasSwap onRecording(Graph(), &recording);
        rect.Draw();
        const QStringList &calls = recording.Calls();
        qsizetype at = 0;
        // Everything recorded before the first Rectangle call is the setup for the fill.
        while (at < calls.size() && !calls[at].startsWith(QStringLiteral("Rectangle ")))
            ++at;
        ASSERT_LT(at, calls.size()) << calls.join(QLatin1Char(';')).toStdString();
        const QStringList before = calls.mid(0, at);
        EXPECT_EQ(before.contains(QStringLiteral("PenMode 12")), rasterOps);
        EXPECT_EQ(before.contains(QStringLiteral("BrushOpacity 128")), !rasterOps);
        // Nothing see-through is left for what is drawn next.
        EXPECT_EQ(recording.Brush().Opacity, 255);
    }
}

TEST_F(Annotate, FiguresAreSavedInThePlotsMetafileWithTheMaskOperation)
{
    auto *rect = new TRectangle(&Graph(), 1, clRed, 2, 2, 6, 6);
    rect->Appearance = faSemiTransparent;
    Layer()->AddFigure(rect);
    const QString name = Path(QStringLiteral("plot.emf"));
    Plot->SaveMetafile(name);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Records: type, size, then their fields; the mask pen is raster operation 9.
    constexpr uint32_t SetRop2 = 20, MaskPen = 9;
    bool masked = false;
    // Walks the records by their size fields, reading type, size and first field. Twelve bytes
    // must remain for those reads.
    for (qsizetype at = 0; at + 12 <= bytes.size();) {
        uint32_t type = 0, size = 0, value = 0;
        // memcpy reads the fields whatever their alignment within the byte array.
        std::memcpy(&type, bytes.constData() + at, 4);
        std::memcpy(&size, bytes.constData() + at + 4, 4);
        std::memcpy(&value, bytes.constData() + at + 8, 4);
        masked = masked || (type == SetRop2 && value == MaskPen);
        // A size under 8 would not move past the header and the walk could loop forever, so it
        // stops.
        if (size < 8)
            break;
        at += size;
    }
    EXPECT_TRUE(masked);
}

TEST_F(Annotate, TheToolWindowBoundToAnotherPlotShowsThatPlotsToolAndLeavesNoneBehind)
{
    TfmAnnotateTools *tools = Tools();
    QTest::mouseClick(tools->Controls()->sbPencil, Qt::LeftButton);
    EXPECT_EQ(Layer()->Tool, atPencil);
    // A second plot on the same form, with a tool of its own preset on its layer.
    TPlot other(Form.get());
    auto *otherLayer = dynamic_cast<TGraphAnnotate *>(other.Graph()->Annotation.get());
    ASSERT_NE(otherLayer, nullptr);
    otherLayer->Tool = atRectangle;
    // Showing the tools for it reuses the same window: the first layer's tool goes to none and the
    // rectangle button shows the other layer's tool.
    other.ShowAnnotateTools();
    EXPECT_EQ(TfmAnnotateTools::Current(), tools);
    EXPECT_EQ(Layer()->Tool, atNone);
    EXPECT_TRUE(tools->Controls()->sbRect->isChecked());
    // The window's buttons now set the other layer's tool and leave the first one alone.
    QTest::mouseClick(tools->Controls()->sbLine, Qt::LeftButton);
    EXPECT_EQ(otherLayer->Tool, atLine);
    EXPECT_EQ(Layer()->Tool, atNone);
}

TEST_F(Annotate, AnArrowMovedAwayLeavesNothingOfItselfBehind)
{
    TfmAnnotateTools *tools = Tools();
    Ui::TfmAnnotateTools &c = *tools->Controls();
    QTest::mouseClick(c.sbArrow, Qt::LeftButton);
    Drag(Pixel(1, 5), Pixel(3, 9));
    QTest::mouseClick(c.sbNone, Qt::LeftButton);
    ASSERT_EQ(Layer()->Figures.size(), 1u);
    auto *arrow = dynamic_cast<TArrow *>(Layer()->GetFigure(0));
    ASSERT_NE(arrow, nullptr);
    Plot->Redraw();
    // Where the arrow lies drawn solid: its tail, its head, and the box around both.
    const QPoint tail(Graph().XToScreen(arrow->X1), Graph().YToScreen(arrow->Y1));
    const QPoint tip(Graph().XToScreen(arrow->X2), Graph().YToScreen(arrow->Y2));
    // The box spans tail to tip, grown three pixels on each side to take in the head and the
    // line's width.
    const QRect place = QRect(tail, tip).normalized().adjusted(-3, -3, 3, 3);
    // Counts pure red pixels in the box, edges included.
    auto redIn = [this](const QRect &box) {
        const QImage image = Shown();
        int red = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return red;
    };
    // More than 20 red pixels show the arrow was really drawn where it lies.
    ASSERT_GT(redIn(place), 20);

    // Grabbed by its body and moved clear of where it was, in several steps.
    const QPoint body = (tail + tip) / 2;
    // The offset is the box's width plus 10, so the box at the new place does not overlap the old
    // one.
    const QPoint offset(place.width() + 10, 0);
    QTest::mousePress(Image(), Qt::LeftButton, {}, body);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(Image(), body + offset * i / 4);
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, body + offset);
    EXPECT_NEAR(Graph().XToScreen(arrow->X2), tip.x() + offset.x(), 1);
    // Every red pixel of the old place is gone after the move, with no redraw.
    EXPECT_EQ(redIn(place), 0);
    // The outline it shows at its new place until the next paint.
    EXPECT_GT(redIn(place.translated(offset)), 20);
}

TEST_F(Annotate, TheThicknessArrowsShowAndStepTheLineFromOneToTwenty)
{
    TfmAnnotateTools *tools = Tools();
    QTest::mouseClick(tools->Controls()->sbLine, Qt::LeftButton);
    Drag(Pixel(2, 5), Pixel(6, 8));
    QTest::mouseClick(tools->Controls()->sbNone, Qt::LeftButton);
    auto *line = dynamic_cast<TMonoLine *>(Layer()->GetFigure(0));
    ASSERT_NE(line, nullptr);
    RunModalScript script;
    script.then([](QDialog &d) {
        auto &c = *static_cast<TfmFigsProperties &>(d).Controls();
        // Lets the dialog lay out before its buttons' geometry is checked.
        QApplication::processEvents();
        // Both arrows are there to be seen and clicked, beside the edit.
        for (QToolButton *arrow : {c.udThickness->UpButton(), c.udThickness->DownButton()}) {
            // Each arrow's rectangle in dialog coordinates, to compare with the dialog and the
            // edit.
            const QRect r(arrow->mapTo(&d, QPoint(0, 0)), arrow->size());
            EXPECT_TRUE(arrow->isVisible());
            EXPECT_GE(r.width(), 12);
            EXPECT_GE(r.height(), 8);
            EXPECT_TRUE(d.rect().contains(r));
            EXPECT_FALSE(r.intersects(QRect(c.edThickness->mapTo(&d, QPoint(0, 0)), c.edThickness->size())));
        }
        EXPECT_EQ(c.edThickness->text(), QStringLiteral("1"));
        // The down arrow at 1 leaves 1: the thickness does not go below one.
        QTest::mouseClick(c.udThickness->DownButton(), Qt::LeftButton);
        EXPECT_EQ(c.edThickness->text(), QStringLiteral("1"));
        QTest::mouseClick(c.udThickness->UpButton(), Qt::LeftButton);
        QTest::mouseClick(c.udThickness->UpButton(), Qt::LeftButton);
        EXPECT_EQ(c.edThickness->text(), QStringLiteral("3"));
        // The read-only edit steps with the arrow keys, up to 20.
        c.edThickness->setFocus();
        // 25 presses from 3 would pass 20; the edit stops at 20.
        for (int i = 0; i < 25; ++i)
            QTest::keyClick(c.edThickness, Qt::Key_Up);
        EXPECT_EQ(c.edThickness->text(), QStringLiteral("20"));
        QTest::keyClick(c.edThickness, Qt::Key_Down);
        EXPECT_EQ(c.edThickness->text(), QStringLiteral("19"));
        QTest::mouseClick(c.btOk, Qt::LeftButton);
        // OK has closed the dialog, and its own result is passed on.
        return d.result();
    });
    // Graph (4, 6.5) is the midpoint of the line from (2,5) to (6,8).
    RightClickMenu(Pixel(4, 6.5), "miProperties");
    // The scripted dialog was used up, so the properties dialog really opened.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(line->Width, 19);
}

TEST_F(Annotate, TheToolWindowKeepsAboveItsPlotOnlySoThatTheDialogsOpenedMeanwhileShowAboveIt)
{
    TfmAnnotateTools *tools = Tools();
    // A tool window of the plot's window, not one kept above every window.
    EXPECT_EQ(tools->windowType(), Qt::Tool);
    EXPECT_FALSE(tools->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(tools->parentWidget(), Form.get());
    ASSERT_NE(tools->windowHandle(), nullptr);
    // The tool window belongs to the form's window, so the window system keeps it above the form
    // alone.
    EXPECT_EQ(tools->windowHandle()->transientParent(), Form->windowHandle());

    // While a dialog runs, the tool window is still there and no window of
    // the program keeps itself above the dialog.
    int dialogs = 0;
    // Run on each of the three dialogs: the tool window is still visible, and no other visible
    // top-level window stays on top.
    auto nothingAbove = [&dialogs, tools](QDialog &d) {
        ++dialogs;
        EXPECT_TRUE(tools->isVisible());
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != &d && w->isVisible()) {
                EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << w->objectName().toStdString();
            }
        }
        return int(mrCancel);
    };
    RunModalScript script;
    // The note's text, the figure properties, the print dialog.
    script.then(nothingAbove).then(nothingAbove).then(nothingAbove);
    QTest::mouseClick(tools->Controls()->sbText, Qt::LeftButton);
    // With the text tool, this click opens the new note's dialog, which is cancelled.
    QTest::mouseClick(Image(), Qt::LeftButton, {}, Pixel(4, 4));
    auto *line = new TMonoLine(&Graph(), 1, clRed, 1, 1, 3, 3);
    Layer()->AddFigure(line);
    line->ShowProperties();
    // Printing opens the third dialog, which is cancelled as well.
    Plot->Print();
    EXPECT_EQ(dialogs, 3);

    // Bound to a plot in another window, it becomes that window's tool.
    QWidget otherForm;
    TPlot other(&otherForm);
    otherForm.show();
    other.ShowAnnotateTools();
    EXPECT_EQ(TfmAnnotateTools::Current(), tools);
    // Bound to a plot in another form, the same window is parented to that form and stays a
    // visible tool window.
    EXPECT_EQ(tools->parentWidget(), &otherForm);
    EXPECT_EQ(tools->windowType(), Qt::Tool);
    EXPECT_TRUE(tools->isVisible());
    tools->close();
}
